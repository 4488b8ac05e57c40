// The bone fetch coordinator over windowless creature hosts: who is paired with which bone, the walk,
// pickup, return and presentation with their distances and speed, the stall limit, and every way a
// fetch ends with what it leaves of the bone.

#include "Characters/Zuvudo/ZuvudoGuideProgressStore.h"
#include "Foundation/PreferencesSuite.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "ZuvudoBoneFetchTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace glimmets {
namespace {

using namespace zuvudotest;
using Coordinator = ZuvudoBoneFetchInteractionCoordinator;
using Kind = ZuvudoFetchPhase::Kind;
using BoneState = ZuvudoBoneState;

// One 60 Hz frame. At this step the 1.5-second stall limit is 90 frames.
constexpr double frameTime = 1.0 / 60;
// Key prefix under which the guide's progress is kept in the preferences suite.
const std::string guidePrefix = "desktopglimmets.settings.pack.zuvudo-glimmet-guide.";

class ZuvudoBoneFetchTest : public ::testing::Test {
public:
    // Shared with the coordinator, so a test can change the pixel scale or the screen list between
    // frames.
    std::shared_ptr<FakeFetchPanels> panels = std::make_shared<FakeFetchPanels>();
    // Declared after panels, because members are initialised in declaration order and the
    // coordinator needs the panels already made.
    Coordinator coordinator{panels};
    // Each host lives in its own unique_ptr, so the references returned by addZuvudo and addBone
    // stay valid as the vector grows. Clearing or popping the vector destroys those hosts.
    std::vector<std::unique_ptr<FetchParticipant>> hosts;

    // Zuvudo standing on the floor with her centre at x.
    FetchParticipant& addZuvudo(double x, double y = 0) {
        // The model is built with default tuning, and the callback always returns 0.9, so every
        // run behaves the same.
        auto model = std::make_unique<ZuvudoModel>(ZuvudoTuning{}, nullptr, [] { return 0.9; });
        // A 104 × 80 frame whose left edge is x − 52, so its midX is exactly x.
        hosts.push_back(std::make_unique<FetchParticipant>(std::move(model), DesktopRect{x - 52, y, 104, 80}, "zuvudo"));
        return *hosts.back();
    }
    // A bone with its centre at x that came to rest after a throw (armed), or one just spawned.
    FetchParticipant& addBone(double x, double y = 0, bool armed = true) {
        auto model = std::make_unique<ZuvudoBoneModel>();
        // Release then land is a throw that comes to rest, which arms the bone. A bone made
        // without it is not fetched, as the resting-bone test shows.
        if (armed) {
            model->release({0, -40});
            model->land();
        }
        // A 24 × 18 panel whose left edge is x − 12, so its centre is x.
        hosts.push_back(std::make_unique<FetchParticipant>(std::move(model), DesktopRect{x - 12, y, 24, 18}, "zuvudo-bone"));
        return *hosts.back();
    }

    std::vector<GlimmetInteractionParticipant*> participants() const {
        std::vector<GlimmetInteractionParticipant*> list;
        for (const auto& host : hosts) list.push_back(host.get());
        return list;
    }
    // One frame of the roster's pass: the pass begins, then every creature the coordinator handles is ticked.
    void frame(double dt = frameTime) {
        const auto list = participants();
        // The pass must begin before any tick. The first test shows that a tick with no pass
        // behind it returns false.
        coordinator.beginWorldInteractionPass(list);
        for (auto* source : list) {
            // Only participants the coordinator handles are ticked. Of those, only Zuvudo's tick
            // does any work.
            if (coordinator.handles(*source)) coordinator.tick(GlimmetInteractionContext{*source, list}, dt);
        }
    }
    // Frames until the condition holds; false after `seconds` of frames.
    bool runUntil(const std::function<bool()>& condition, double seconds = 30) {
        // The condition is checked before each frame, so one already true costs no frame. Thirty
        // seconds is about 1800 frames, and the last check decides the result.
        for (double t = 0; t < seconds; t += frameTime) {
            if (condition()) return true;
            frame();
        }
        return condition();
    }
    static Kind phaseOf(const FetchParticipant& zuvudo) { return zuvudo.zuvudo().fetchPhase().kind; }
    static std::string idOf(const FetchParticipant& host) { return Coordinator::interactionId(host); }

    // The bone lies idle, visible, out of the fetch's control and unclaimed.
    void expectBoneLetGo(const FetchParticipant& bone) {
        EXPECT_EQ(bone.bone().state(), BoneState::idle);
        EXPECT_TRUE(bone.visible);
        EXPECT_FALSE(bone.suppressed);
        EXPECT_FALSE(coordinator.interaction().hasActiveOwnership());
        EXPECT_EQ(coordinator.activeZuvudo(), nullptr);
        EXPECT_EQ(coordinator.activeBone(), nullptr);
    }
    // The bone's panel at her feet: its left edge 12 × scale left of her centre line, on her bottom edge.
    void expectAtHerFeet(const FetchParticipant& bone, const FetchParticipant& zuvudo) {
        // Half the bone panel's width at the current scale. Its left edge sits 12 × scale left of
        // her centre, so at scale 2 it starts 24 points left of her midX and the bone is centred
        // under her.
        EXPECT_DOUBLE_EQ(bone.frame.x, zuvudo.frame.midX() - 12 * panels->scale);
        EXPECT_DOUBLE_EQ(bone.frame.y, zuvudo.frame.minY());
    }
    // Runs a fetch until she carries the bone back.
    void carry(FetchParticipant& zuvudo) { ASSERT_TRUE(runUntil([&] { return phaseOf(zuvudo) == Kind::returning; })); }
};

TEST_F(ZuvudoBoneFetchTest, HandlesZuvudoAndHerBoneAndNamesThemByParticipantId) {
    FetchParticipant& zuvudo = addZuvudo(200);
    FetchParticipant& bone = addBone(600);
    hosts.push_back(std::make_unique<FetchParticipant>(std::make_unique<ZuvudoBoneModel>(), DesktopRect{}, "x"));
    EXPECT_TRUE(coordinator.handles(zuvudo));
    EXPECT_TRUE(coordinator.handles(bone));
    // The interaction id is the participant id written as a decimal string, so two hosts never
    // share one.
    EXPECT_EQ(idOf(zuvudo), std::to_string(zuvudo.participantId()));
    EXPECT_NE(idOf(zuvudo), idOf(bone));

    // Each field of the screen rectangle is printed with one decimal, in the order
    // x:y:width:height. No screen at all gives "main".
    EXPECT_EQ(Coordinator::screenKey(DesktopRect{0, 0, 1280, 800}), "0.0:0.0:1280.0:800.0");
    EXPECT_EQ(Coordinator::screenKey(DesktopRect{-1440, 12.5, 1440, 900}), "-1440.0:12.5:1440.0:900.0");
    EXPECT_EQ(Coordinator::screenKey(std::nullopt), "main");

    const auto list = participants();
    // A tick before any pass returns false. After a pass, the tick for Zuvudo returns true, while
    // a tick with the bone as source returns false.
    EXPECT_FALSE(coordinator.tick(GlimmetInteractionContext{zuvudo, list}, frameTime)) << "no fetch yet";
    coordinator.beginWorldInteractionPass(list);
    EXPECT_TRUE(coordinator.tick(GlimmetInteractionContext{zuvudo, list}, frameTime));
    EXPECT_FALSE(coordinator.tick(GlimmetInteractionContext{bone, list}, frameTime)) << "only Zuvudo is driven";
}

TEST_F(ZuvudoBoneFetchTest, SheIsPairedWithTheNearestArmedBoneOnHerOwnScreen) {
    // Two 1000-wide screens side by side: x 0 … 1000 and x 1000 … 2000.
    panels->screens = {{0, 0, 1000, 800}, {1000, 0, 1000, 800}};
    FetchParticipant& zuvudo = addZuvudo(900);
    addBone(1100);                               // nearer, but on the other screen
    FetchParticipant& far = addBone(300, 400);   // on hers, up in the air of the screen
    FetchParticipant& near = addBone(500, 400);  // on hers and nearer: taken
    frame();
    // From x 900, the bone at 1100 is 200 away but on the other screen. The bones at 500 and 300
    // are 400 and 600 away on her screen, so the one at 500 is claimed.
    EXPECT_EQ(coordinator.interaction().ownsBone(idOf(zuvudo)), idOf(near));
    EXPECT_EQ(zuvudo.zuvudo().fetchPhase().boneId, idOf(near));
    EXPECT_FALSE(near.bone().isFetchArmed()) << "a claimed bone is disarmed at once";
    EXPECT_TRUE(far.bone().isFetchArmed());
    // presentX is where she stood when paired: her centre, 900.
    EXPECT_DOUBLE_EQ(coordinator.presentX(), 900);
    EXPECT_EQ(coordinator.activeZuvudo(), &zuvudo);
    EXPECT_EQ(coordinator.activeBone(), &near);
}

TEST_F(ZuvudoBoneFetchTest, ABoneOnlyOnAnotherScreenIsIgnored) {
    panels->screens = {{0, 0, 1000, 800}, {1000, 0, 1000, 800}};
    FetchParticipant& zuvudo = addZuvudo(900);
    FetchParticipant& bone = addBone(1100);
    // Thirty frames, half a second, and still no pairing across screens.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FALSE(coordinator.interaction().hasActiveOwnership());
    EXPECT_EQ(phaseOf(zuvudo), Kind::none);
    EXPECT_TRUE(bone.bone().isFetchArmed());

    // Off every screen both count as on the main one.
    panels->screens.clear();
    frame();
    EXPECT_TRUE(coordinator.interaction().hasActiveOwnership());
}

TEST_F(ZuvudoBoneFetchTest, OnlyAFreeRestingArmedBoneIsFetched) {
    struct Case {
        const char* name;
        std::function<void(FetchParticipant&)> make;
    };
    const std::vector<Case> cases = {
        {"not armed", [](FetchParticipant& b) { b.bone().clearFetchArm(); }},
        {"hidden", [](FetchParticipant& b) { b.visible = false; }},
        {"dragged", [](FetchParticipant& b) { b.dragging = true; }},
        {"held by the Magnet", [](FetchParticipant& b) { b.heldByMagnet = true; }},
        {"hidden for another act", [](FetchParticipant& b) { b.suppressed = true; }},
        {"in the air", [](FetchParticipant& b) { b.bone().release({0, 300}); }},
        {"grabbed", [](FetchParticipant& b) { b.bone().grab(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh hosts, while the coordinator is kept. It holds no claim from
        // the previous case, because none was ever made.
        hosts.clear();
        FetchParticipant& zuvudo = addZuvudo(200);
        c.make(addBone(500));
        frame();
        EXPECT_FALSE(coordinator.interaction().hasActiveOwnership());
        EXPECT_EQ(phaseOf(zuvudo), Kind::none);
    }
    hosts.clear();
    addZuvudo(200);
    // The last argument leaves this bone unthrown.
    addBone(500, 0, false);
    frame();
    EXPECT_FALSE(coordinator.interaction().hasActiveOwnership()) << "a fresh bone has not been thrown yet";
}

TEST_F(ZuvudoBoneFetchTest, AZuvudoWhoIsBusyStandsStillOrPeeksDoesNotFetch) {
    struct Case {
        const char* name;
        std::function<void(FetchParticipant&)> make;
    };
    const std::vector<Case> cases = {
        {"Stand Still", [](FetchParticipant& z) { z.zuvudo().setStandStillEnabled(true); }},
        {"peeking over a window", [](FetchParticipant& z) { z.zuvudo().stickWindowPeek(WindowPeekPose::top, 1); }},
        {"being petted", [](FetchParticipant& z) { z.zuvudo().beginPet(); }},
        {"grabbed", [](FetchParticipant& z) { z.zuvudo().grab(); }},
        {"flying", [](FetchParticipant& z) { z.zuvudo().release({0, 100}); }},
        {"dragged", [](FetchParticipant& z) { z.dragging = true; }},
        {"held by the Magnet", [](FetchParticipant& z) { z.heldByMagnet = true; }},
        {"put away", [](FetchParticipant& z) { z.visible = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hosts.clear();
        c.make(addZuvudo(200));
        FetchParticipant& bone = addBone(500);
        frame();
        EXPECT_FALSE(coordinator.interaction().hasActiveOwnership());
        // A Zuvudo who cannot fetch leaves the bone armed, ready for a later fetch.
        EXPECT_TRUE(bone.bone().isFetchArmed());
    }
}

TEST_F(ZuvudoBoneFetchTest, SheWalksToTheBoneCarriesItBackAndPresentsItAtHerFeet) {
    // The run is repeated at scale 1 and scale 2, because walking speed and the presented bone's
    // size follow the pixel scale.
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        hosts.clear();
        panels->scale = scale;
        // The guide is seeded at its bone step with achievement bits 1, 2 and 4. Starting the
        // fetch adds bit 8 and moves the step to fetching; finishing adds bit 16 and moves it to
        // windowPeek.
        auto suite = std::make_shared<InMemoryPreferencesSuite>("standard");
        suite->seed(guidePrefix + "guideVersionSeen", 2);
        suite->seed(guidePrefix + "guideStep", ZuvudoGuideSteps::rawValue(ZuvudoGuideStep::bone));
        suite->seed(guidePrefix + "guideAchievements", 1 | 2 | 4);
        auto guide = std::make_shared<ZuvudoGuideProgressStore>(suite);
        FetchParticipant& zuvudo = addZuvudo(300);
        zuvudo.zuvudo().enableFirstRunGuide(guide);
        // Far above her floor: only the horizontal distance counts.
        FetchParticipant& bone = addBone(700, 500);

        // Beginning a pass alone pairs her, puts her in seekingBone and records the bone lesson.
        // The first full frame then sets her walking.
        coordinator.beginWorldInteractionPass(participants());
        ASSERT_EQ(phaseOf(zuvudo), Kind::seekingBone);
        EXPECT_EQ(suite->integerValue(guidePrefix + "guideAchievements") & 8, 8) << "the bone lesson";
        EXPECT_EQ(guide->step(), ZuvudoGuideStep::fetching);
        frame();
        ASSERT_EQ(phaseOf(zuvudo), Kind::walkingToBone);
        EXPECT_EQ(zuvudo.zuvudo().state(), ZuvudoState::walking);

        // 48 points a second times the pixel scale, facing the bone.
        const double before = zuvudo.frame.midX();
        frame();
        // The step is 48 × scale / 60 per frame: 0.8 points at scale 1, 1.6 points at scale 2.
        EXPECT_NEAR(zuvudo.frame.midX() - before, 48 * scale * frameTime, 1e-9);
        EXPECT_EQ(zuvudo.zuvudo().facing(), 1);

        // She takes it in her mouth as soon as its centre is 56 points away, not nearer.
        ASSERT_TRUE(runUntil([&] { return phaseOf(zuvudo) == Kind::pickingUp; }));
        EXPECT_LE(bone.frame.midX() - zuvudo.frame.midX(), 56);
        // Pickup happens on the first frame that brings the gap to 56 or less, so the gap is above
        // 56 minus one step. At scale 1 that is above 55.2.
        EXPECT_GT(bone.frame.midX() - zuvudo.frame.midX(), 56 - 48 * scale * frameTime - 1e-9);
        // While in her mouth, the bone is under the fetch's control, hidden and suppressed.
        EXPECT_EQ(bone.bone().state(), BoneState::controlled);
        EXPECT_TRUE(bone.suppressed);
        EXPECT_FALSE(bone.visible);
        EXPECT_TRUE(zuvudo.zuvudo().isMouthHoldingBone());

        // Back to where she stood, facing it, until she is within 28 points of it.
        ASSERT_TRUE(runUntil([&] { return phaseOf(zuvudo) == Kind::returning; }));
        // She returns to where she started, x 300.
        EXPECT_DOUBLE_EQ(zuvudo.zuvudo().fetchPhase().presentX, 300);
        frame();
        // Walking back toward x 300 means she now faces left.
        EXPECT_EQ(zuvudo.zuvudo().facing(), -1);
        EXPECT_FALSE(bone.visible) << "still in her mouth";
        ASSERT_TRUE(runUntil([&] { return phaseOf(zuvudo) == Kind::presenting; }));
        EXPECT_LE(zuvudo.frame.midX() - 300, 28);
        // The same one-step bracket as the pickup, here around the 28-point arrival distance.
        EXPECT_GT(zuvudo.frame.midX() - 300, 28 - 48 * scale * frameTime - 1e-9);

        // Presented: the bone lies at her feet, shown, still hers until the beat is over.
        frame();
        EXPECT_TRUE(bone.visible);
        EXPECT_FALSE(bone.suppressed);
        expectAtHerFeet(bone, zuvudo);
        // The presented bone keeps its 24 × 18 panel scaled by the pixel scale: 48 × 36 at scale
        // 2.
        EXPECT_EQ(bone.frame.size(), (DesktopSize{24 * scale, 18 * scale}));
        EXPECT_EQ(bone.bone().state(), BoneState::controlled);
        // The presenting beat must end within 2 seconds, 120 frames.
        ASSERT_TRUE(runUntil([&] { return phaseOf(zuvudo) == Kind::none; }, 2));

        expectBoneLetGo(bone);
        expectAtHerFeet(bone, zuvudo);
        // The bone is let go at rest, with zero velocity.
        EXPECT_EQ(bone.bone().velocity(), (DesktopPoint{}));
        EXPECT_FALSE(bone.bone().isFetchArmed()) << "fetched again only after another throw";
        EXPECT_EQ(zuvudo.zuvudo().state(), ZuvudoState::idle);
        EXPECT_EQ(suite->integerValue(guidePrefix + "guideAchievements") & (8 | 16), 8 | 16);
        EXPECT_EQ(guide->step(), ZuvudoGuideStep::windowPeek);

        // A second of frames: the presented bone is no longer armed, so no new fetch begins.
        for (int i = 0; i < 60; ++i) frame();
        EXPECT_FALSE(coordinator.interaction().hasActiveOwnership()) << "the presented bone is not fetched again";
    }
}

TEST_F(ZuvudoBoneFetchTest, AnApproachThatMakesNoProgressGivesUpAfterOneAndAHalfSeconds) {
    // She stands against the right side of her screen; the bone lies beyond it.
    FetchParticipant& zuvudo = addZuvudo(1228);
    zuvudo.bounds = DesktopRect{0, 0, 1280, 800};
    FetchParticipant& bone = addBone(1400);
    panels->screens.clear();  // both on "main"
    frame();
    ASSERT_EQ(phaseOf(zuvudo), Kind::walkingToBone);
    // These 89 frames come after the first one, which set her walking. That adds up to at least
    // 89/60 ≈ 1.483 s of stall, just under the limit. Two more frames take it to 91/60 ≈ 1.517 s,
    // past 1.5 s.
    for (int i = 0; i < 89; ++i) frame();  // 89 stalled ticks: just under 1.5 s of pushing
    EXPECT_EQ(phaseOf(zuvudo), Kind::walkingToBone);
    EXPECT_GT(coordinator.approachStalledElapsed(), 1.48);
    frame();
    frame();
    EXPECT_EQ(phaseOf(zuvudo), Kind::none) << "given up";
    EXPECT_EQ(zuvudo.zuvudo().state(), ZuvudoState::idle);
    expectBoneLetGo(bone);
    // The bone she gave up on keeps its original centre.
    EXPECT_DOUBLE_EQ(bone.frame.midX(), 1400) << "a bone she never reached stays where it lies";
}

TEST_F(ZuvudoBoneFetchTest, ABoneThatStopsBeingFreeWhileSheWalksEndsTheFetch) {
    struct Case {
        const char* name;
        std::function<void(FetchParticipant&)> take;
        BoneState left;
    };
    // Each case pairs an interruption with the state it leaves the bone in. The impulse leaves it
    // airborne; hiding or dragging leaves it idle.
    const std::vector<Case> cases = {
        {"knocked into the air", [](FetchParticipant& b) { b.bone().applyContactImpulse({0, 200}); }, BoneState::airborne},
        {"put away", [](FetchParticipant& b) { b.visible = false; }, BoneState::idle},
        {"dragged", [](FetchParticipant& b) { b.dragging = true; }, BoneState::idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hosts.clear();
        FetchParticipant& zuvudo = addZuvudo(200);
        FetchParticipant& bone = addBone(700);
        // The first frame pairs her and the second sets her walking.
        frame();
        frame();
        ASSERT_EQ(phaseOf(zuvudo), Kind::walkingToBone);
        c.take(bone);
        frame();
        EXPECT_EQ(phaseOf(zuvudo), Kind::none);
        EXPECT_EQ(bone.bone().state(), c.left);
        EXPECT_FALSE(coordinator.interaction().hasActiveOwnership());
        // A bone she had not yet picked up is never moved to her feet.
        EXPECT_NE(bone.frame.midX(), zuvudo.frame.midX()) << "a bone she had not picked up is not moved";
    }
}

TEST_F(ZuvudoBoneFetchTest, GrabbingThePresentedBoneLeavesItToTheDrag) {
    FetchParticipant& zuvudo = addZuvudo(200);
    FetchParticipant& bone = addBone(500);
    ASSERT_TRUE(runUntil([&] { return phaseOf(zuvudo) == Kind::presenting; }));
    // One frame into presenting, so the bone is shown at her feet before it is grabbed.
    frame();
    ASSERT_TRUE(bone.visible);
    // The host grabs the model, then tells the coordinators.
    bone.bone().grab();
    bone.dragging = true;
    coordinator.participantBeganDirectManipulation(bone);
    EXPECT_EQ(bone.bone().state(), BoneState::grabbed) << "the drag owns it";
    EXPECT_EQ(phaseOf(zuvudo), Kind::none);
    EXPECT_FALSE(coordinator.interaction().hasActiveOwnership());
    EXPECT_TRUE(bone.visible);
}

// Every interruption comes while she carries the bone home. Some are reported to the coordinator
// directly, the rest are noticed on the next frame, and each must leave the bone idle, shown, at
// her feet and unarmed.
TEST_F(ZuvudoBoneFetchTest, GrabbedThrownOrPulledWhileCarryingSheDropsTheBoneAtHerFeet) {
    struct Case {
        const char* name;
        std::function<void(ZuvudoBoneFetchTest&, FetchParticipant&)> interrupt;
    };
    const std::vector<Case> cases = {
        {"grabbed",
         [](ZuvudoBoneFetchTest& test, FetchParticipant& z) {
             z.zuvudo().grab();
             z.dragging = true;
             test.coordinator.participantBeganDirectManipulation(z);
         }},
        {"thrown", [](ZuvudoBoneFetchTest& test, FetchParticipant& z) {
             z.zuvudo().release({200, 400});
             test.frame();
         }},
        {"pulled by the Magnet", [](ZuvudoBoneFetchTest& test, FetchParticipant& z) {
             z.heldByMagnet = true;
             test.frame();
         }},
        {"put away",
         [](ZuvudoBoneFetchTest& test, FetchParticipant& z) {
             z.visible = false;
             test.coordinator.participantRemoved(z);
         }},
        {"hidden without a word", [](ZuvudoBoneFetchTest& test, FetchParticipant& z) {
             z.visible = false;
             test.frame();
         }},
        {"everything dismissed", [](ZuvudoBoneFetchTest& test, FetchParticipant&) { test.coordinator.dismiss(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hosts.clear();
        FetchParticipant& zuvudo = addZuvudo(200);
        FetchParticipant& bone = addBone(600);
        carry(zuvudo);
        // Ten more frames so that she is partway back when the interruption comes.
        for (int i = 0; i < 10; ++i) frame();
        ASSERT_EQ(phaseOf(zuvudo), Kind::returning);
        ASSERT_FALSE(bone.visible);
        c.interrupt(*this, zuvudo);
        EXPECT_EQ(phaseOf(zuvudo), Kind::none);
        expectBoneLetGo(bone);
        expectAtHerFeet(bone, zuvudo);
        EXPECT_FALSE(bone.bone().isFetchArmed());
    }
}

TEST_F(ZuvudoBoneFetchTest, ABoneThatLeavesTheDesktopEndsTheFetch) {
    FetchParticipant& zuvudo = addZuvudo(200);
    FetchParticipant& bone = addBone(600);
    carry(zuvudo);
    // Put away by the user: the host tells the coordinators, then orders the panel out.
    coordinator.participantRemoved(bone);
    EXPECT_EQ(phaseOf(zuvudo), Kind::none);
    EXPECT_EQ(bone.bone().state(), BoneState::idle);
    EXPECT_FALSE(coordinator.interaction().hasActiveOwnership());

    // Dropped from the pass's participants without a word: the next pass ends the fetch.
    hosts.pop_back();
    FetchParticipant& other = addBone(600);
    carry(zuvudo);
    // The bone is kept alive but left out of the participant list. The next pass no longer finds
    // it, ends the fetch and shows the bone at her feet.
    std::unique_ptr<FetchParticipant> kept = std::move(hosts.back());
    hosts.pop_back();
    frame();
    EXPECT_EQ(phaseOf(zuvudo), Kind::none);
    EXPECT_FALSE(coordinator.interaction().hasActiveOwnership());
    EXPECT_TRUE(other.visible) << "it was in her mouth: shown at her feet";
    EXPECT_EQ(other.bone().state(), BoneState::idle);

    // Gone altogether while she carries it: the claim goes with it.
    hosts.push_back(std::move(kept));
    // Release then land re-arms the bone so it can be fetched a second time.
    other.bone().release({0, -10});
    other.bone().land();
    carry(zuvudo);
    // Popping the host destroys the bone being carried. The next pass drops the claim along with
    // it.
    hosts.pop_back();
    frame();
    EXPECT_EQ(phaseOf(zuvudo), Kind::none);
    EXPECT_FALSE(coordinator.interaction().hasActiveOwnership());
}

}  // namespace
}  // namespace glimmets

// The sea lion's ball act over creatures without windows: which release is caught and by whom, the
// ball pinned to the nose, the act check's order, every teardown, and the hints for a carried ball.

#include "Interactions/SeaLionBall/SeaLionBallInteractionCoordinator.h"

#include "Characters/Ball/BallModel.h"
#include "Characters/Hopper/HopperModel.h"
#include "Characters/SeaLion/SeaLionModel.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"

#include "../../Characters/Abuela/SandalThrowCreature.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace glimmets {
namespace {

using Creature = sandaltest::Creature;
using Reason = SeaLionBallTeardownReason;

// A nose in the middle of the panel, 20 design points around it: exact numbers for the catch zone.
constexpr SeaLionNoseAnchor centredNose{0.5, 0.5, 20};

struct SeaLionBallStage {
    // The chooser appends one flag each time it is asked, so a test can count the calls and read
    // what nearness the sea lion was told.
    std::vector<bool> nearbyHints;  // what the personality chooser was told, one per stool step
    // The stage holds a single coordinator. The creatures it makes belong to the test, and the
    // coordinator only ever receives raw participant pointers to them.
    SeaLionBallInteractionCoordinator coordinator;

    std::unique_ptr<Creature> seaLionAt(DesktopRect frame, bool flourish = true) {
        SeaLionChoosers choosers{
            .choosePersonalityBeat = [this](bool nearby) -> std::optional<SeaLionPersonalityBeat> {
                // The chooser records the flag and answers nullopt, so no personality beat is ever
                // picked and the sea lion stays on its stool.
                nearbyHints.push_back(nearby);
                return std::nullopt;
            },
            .nextPersonalityGap = [] { return 0.0; },
            .chooseGrabbedHandArt = [] { return false; },
            .chooseFlourish = [flourish] { return flourish; },
        };
        // Every sea lion gets the same nose at the panel's middle with a 20-point design radius.
        // Tests can therefore take the frame's middle as the catch centre.
        return std::make_unique<Creature>("sea-lion", std::make_unique<SeaLionModel>(SeaLionTuning{}, SeaLionBallActTuning{},
                                                                                    centredNose, choosers),
                                          frame);
    }
    // A 40-point ball creature centred there.
    static std::unique_ptr<Creature> ballAt(DesktopPoint centre, const std::string& species = "ball") {
        std::unique_ptr<GlimmetBehavior> model;
        // Only the exact species "hopper" gets a HopperModel. Any other name, such as
        // "beach-ball", gets a BallModel, so the species string alone can make a ball a
        // non-partner.
        if (species == "hopper") {
            model = std::make_unique<HopperModel>();
        } else {
            model = std::make_unique<BallModel>();
        }
        // The frame is 40 by 40 with its middle at `centre`.
        return std::make_unique<Creature>(species, std::move(model), DesktopRect{centre.x - 20, centre.y - 20, 40, 40});
    }

    bool release(Creature& ball, const std::vector<Creature*>& all) {
        std::vector<GlimmetInteractionParticipant*> participants(all.begin(), all.end());
        // Returns whether the coordinator claimed the ball on its release.
        return coordinator.tryCaptureOnUserRelease(ball, participants);
    }
    // The roster's pass: begun with everyone, then every sea lion ticked.
    std::vector<bool> pass(const std::vector<Creature*>& all) {
        std::vector<GlimmetInteractionParticipant*> participants(all.begin(), all.end());
        // Like the roster, the pass begins with every participant before any tick.
        coordinator.beginWorldInteractionPass(participants);
        std::vector<bool> driven;
        for (Creature* c : all) {
            // Short-circuiting means a creature the coordinator does not handle gets false without
            // being ticked. Every tick uses 1/60 s.
            driven.push_back(coordinator.handles(*c) &&
                             coordinator.tick(GlimmetInteractionContext{*c, participants}, 1.0 / 60));
        }
        return driven;
    }
};

SeaLionModel& seaLion(const Creature& c) { return dynamic_cast<SeaLionModel&>(c.behavior()); }
BouncerModel& bouncer(const Creature& c) { return dynamic_cast<BouncerModel&>(c.behavior()); }
// This relies on every ball-act state lying between ballCaught and ballFlourish in the enum's
// order.
bool isBallState(SeaLionState s) { return s >= SeaLionState::ballCaught && s <= SeaLionState::ballFlourish; }

TEST(SeaLionBallInteractionCoordinator, CatchesWithinTheRadiusScaledByThePanelHeightBoundaryIncluded) {
    struct Case {
        DesktopRect seaLionFrame;  // catch centre at its middle
        double ballDistance;
        bool caught;
    };
    // The radius scales with panel height: 20 points at 80 high and 40 at 160 high, since 160 / 80
    // gives a factor of 2. The boundary distance is caught, and 0.01 beyond it is not.
    const Case cases[] = {
        {{0, 0, 100, 80}, 20, true},     {{0, 0, 100, 80}, 20.01, false},
        {{0, 0, 200, 160}, 40, true},    {{0, 0, 200, 160}, 40.01, false},
        {{0, 0, 200, 160}, 0, true},
    };
    for (const Case& c : cases) {
        SeaLionBallStage stage;
        auto lion = stage.seaLionAt(c.seaLionFrame);
        const DesktopPoint centre{c.seaLionFrame.midX(), c.seaLionFrame.midY()};
        auto ball = stage.ballAt({centre.x + c.ballDistance, centre.y});
        EXPECT_EQ(stage.release(*ball, {lion.get(), ball.get()}), c.caught) << c.seaLionFrame.height << " " << c.ballDistance;
        // A caught ball is switched to interaction-controlled, and a missed ball is left as it
        // was.
        EXPECT_EQ(bouncer(*ball).isInteractionControlled(), c.caught);
        EXPECT_EQ(seaLion(*lion).state(), c.caught ? SeaLionState::ballCaught : SeaLionState::stoolIdle);
        EXPECT_EQ(stage.coordinator.interaction().activePairCount(), c.caught ? 1 : 0);
        EXPECT_EQ(stage.coordinator.activeBall(), c.caught ? ball.get() : nullptr);
    }
}

TEST(SeaLionBallInteractionCoordinator, OnlyAFreeBallCreatureIsCaught) {
    const std::function<void(Creature&)> spoilers[] = {
        [](Creature& b) { b.visible = false; },
        [](Creature& b) { b.magnet = true; },
    };
    for (const auto& spoil : spoilers) {
        SeaLionBallStage stage;
        auto lion = stage.seaLionAt({0, 0, 100, 80});
        auto ball = stage.ballAt({50, 40});
        spoil(*ball);
        // Both a hidden ball and a magnetised ball are refused even though they sit right on the
        // nose.
        EXPECT_FALSE(stage.release(*ball, {lion.get(), ball.get()}));
    }
    SeaLionBallStage stage;
    auto lion = stage.seaLionAt({0, 0, 100, 80});
    auto notAPartner = stage.ballAt({50, 40}, "beach-ball");
    // This creature holds a BallModel, but its species "beach-ball" is not a partner, so it is
    // refused.
    EXPECT_FALSE(stage.release(*notAPartner, {lion.get(), notAPartner.get()}));
    auto hopper = stage.ballAt({50, 40}, "hopper");
    EXPECT_TRUE(stage.release(*hopper, {lion.get(), hopper.get()}));
    // A ball already in an act cannot be claimed a second time.
    EXPECT_FALSE(stage.release(*hopper, {lion.get(), hopper.get()})) << "already claimed";
}

TEST(SeaLionBallInteractionCoordinator, TheNearestWaitingSeaLionWinsAndABusyOneNever) {
    // Two sea lions whose zones both hold the ball: the left one's centre is 5 points away, the right one's 15.
    const std::function<void(Creature& nearer)> busy[] = {
        [](Creature&) {},
        [](Creature& s) { s.dragging = true; },
        [](Creature& s) { s.magnet = true; },
        [](Creature& s) { s.visible = false; },
        [](Creature& s) {
            seaLion(s).grab();
            seaLion(s).release({0, 400});
            ASSERT_EQ(seaLion(s).state(), SeaLionState::airborne);
        },
        [](Creature& s) { ASSERT_TRUE(seaLion(s).beginBallCatch({})); },
    };
    for (std::size_t i = 0; i < std::size(busy); ++i) {
        SeaLionBallStage stage;
        // The right sea lion's middle is at 70 and the left one's at 50, so the ball at 55 is 15
        // and 5 away, both inside 20. The right one is listed first, so nearness, not list order,
        // picks the winner.
        auto right = stage.seaLionAt({20, 0, 100, 80});
        auto left = stage.seaLionAt({0, 0, 100, 80});
        auto ball = stage.ballAt({55, 40});
        // Case 0 leaves the left sea lion free, so it wins. Each later case makes it dragged,
        // magnetised, hidden, airborne or already catching, and any of these hands the ball to the
        // right one.
        busy[i](*left);
        ASSERT_TRUE(stage.release(*ball, {right.get(), left.get(), ball.get()}));
        EXPECT_EQ(stage.coordinator.activeSeaLion(), i == 0 ? left.get() : right.get()) << "case " << i;
    }
}

TEST(SeaLionBallInteractionCoordinator, TheBallIsPinnedToTheNoseEveryFrameByTheScaledAuthoredOffset) {
    SeaLionBallStage stage;
    // The frame runs 300 to 500 and is 160 high, so its middle, the nose, is (400, 80) and the
    // scale is 2.
    auto lion = stage.seaLionAt({300, 0, 200, 160});  // k = 2, nose at (400, 80)
    auto ball = stage.ballAt({400, 80});
    const std::vector<Creature*> all{lion.get(), ball.get()};
    ASSERT_TRUE(stage.release(*ball, all));
    EXPECT_EQ(ball->frame.x, 400 - 20) << "centred over the nose at once";
    // The frame's y is the nose's height, which the stage treats as the ball's bottom.
    EXPECT_EQ(ball->frame.y, 80) << "its bottom on the nose";

    bool sawOffset = false;
    for (int frame = 0; frame < 60 && isBallState(seaLion(*lion).state()); ++frame) {
        // The model steps before the pass, so the pin reads the pose that was just advanced.
        seaLion(*lion).step(0.05);
        const std::vector<bool> driven = stage.pass(all);
        const SeaLionPresentation shown = seaLion(*lion).stagePresentation();
        // Frames after the act has ended are skipped, because the pin only applies inside ball
        // states.
        if (!isBallState(shown.state)) break;
        EXPECT_TRUE(driven[0]);
        // Only the sea lion's tick drives the act; the ball is never handled.
        EXPECT_FALSE(driven[1]);
        // The authored offset is scaled by 2 and the ball's half width of 20 is subtracted, so the
        // ball stays centred over the offset point.
        EXPECT_DOUBLE_EQ(ball->frame.x, 400 + shown.ballOffsetFromNose.x * 2 - 20);
        EXPECT_DOUBLE_EQ(ball->frame.y, 80 + shown.ballOffsetFromNose.y * 2);
        EXPECT_EQ(ball->frame.width, 40);
        sawOffset = sawOffset || shown.ballOffsetFromNose.y != 0;
    }
    EXPECT_TRUE(sawOffset) << "the bounce lifts the ball off the nose";

    // Another sea lion's tick leaves the act alone.
    auto other = stage.seaLionAt({900, 0, 100, 80});
    std::vector<GlimmetInteractionParticipant*> participants{lion.get(), ball.get(), other.get()};
    // Ticking a sea lion that is not in the act returns false and changes nothing.
    EXPECT_FALSE(stage.coordinator.tick(GlimmetInteractionContext{*other, participants}, 0.05));
}

TEST(SeaLionBallInteractionCoordinator, TheActCheckEndsTheActForTheFirstFailingTestInItsOrder) {
    struct Case {
        const char* name;
        std::function<void(Creature& lion, Creature& ball)> spoil;
        Reason reason;
    };
    // Each case spoils two things, and the expected reason is the one from the check that comes
    // first. The first four cases fix the order: a hidden sea lion, a dragged ball, the ball's
    // magnet, a ball no longer controlled, and then a dragged sea lion.
    const Case cases[] = {
        {"a hidden panel before a dragged ball", [](Creature& l, Creature& b) { l.visible = false; b.dragging = true; },
         Reason::putAwayOrGone},
        {"a dragged ball before its magnet", [](Creature&, Creature& b) { b.dragging = true; b.magnet = true; },
         Reason::userTookBall},
        {"the ball's magnet before a dragged sea lion", [](Creature& l, Creature& b) { b.magnet = true; l.dragging = true; },
         Reason::magnetPreempt},
        {"a ball no longer controlled before a dragged sea lion",
         [](Creature& l, Creature& b) { bouncer(b).exitInteractionControlled(DesktopPoint{}); l.dragging = true; },
         Reason::userTookBall},
        {"a magnetised sea lion", [](Creature& l, Creature&) { l.magnet = true; }, Reason::performerInterrupted},
        {"an airborne sea lion", [](Creature& l, Creature&) { seaLion(l).grab(); seaLion(l).release({0, 300}); },
         Reason::performerInterrupted},
        {"a sea lion out of its act", [](Creature& l, Creature&) { seaLion(l).resetToStoolIdle(); }, Reason::putAwayOrGone},
    };
    for (const Case& c : cases) {
        // The same check must run from both entry points: the sea lion's tick and the start of a
        // world pass.
        for (const bool byTick : {false, true}) {
            SeaLionBallStage stage;
            auto lion = stage.seaLionAt({0, 0, 100, 80});
            auto ball = stage.ballAt({50, 40});
            const std::vector<Creature*> all{lion.get(), ball.get()};
            ASSERT_TRUE(stage.release(*ball, all));
            c.spoil(*lion, *ball);
            if (byTick) {
                std::vector<GlimmetInteractionParticipant*> participants(all.begin(), all.end());
                // A tick that tears the act down still reports itself as having driven this frame.
                EXPECT_TRUE(stage.coordinator.tick(GlimmetInteractionContext{*lion, participants}, 0.05)) << c.name;
            } else {
                stage.coordinator.beginWorldInteractionPass(std::vector<GlimmetInteractionParticipant*>(all.begin(), all.end()));
            }
            EXPECT_EQ(stage.coordinator.lastTeardownReason(), c.reason) << c.name << (byTick ? " (tick)" : " (pass)");
            EXPECT_EQ(stage.coordinator.activeSeaLion(), nullptr) << c.name;
            EXPECT_FALSE(stage.coordinator.interaction().hasActiveOwnership()) << c.name;
        }
    }
}

TEST(SeaLionBallInteractionCoordinator, EachTeardownReleasesTheBallAndTheSeaLionAsItsReasonSays) {
    struct Case {
        const char* name;
        std::function<void(SeaLionBallStage&, Creature& lion, Creature& ball)> end;
        bool ballStillControlled;  // left to the drag
        DesktopPoint ballVelocity;
        SeaLionState seaLionState;
    };
    // A click throws the ball upward at (0, -320). Grabbing the ball leaves it controlled for the
    // drag. Grabbing the sea lion frees the ball still. Removal and dismissal send the sea lion
    // back to stoolIdle instead of ballLost.
    const Case cases[] = {
        {"a click", [](SeaLionBallStage& s, Creature&, Creature& b) { EXPECT_TRUE(s.coordinator.tryKnockOff(b)); },
         false, {0, -320}, SeaLionState::ballLost},
        {"the ball grabbed", [](SeaLionBallStage& s, Creature&, Creature& b) { s.coordinator.participantBeganDirectManipulation(b); },
         true, {}, SeaLionState::ballLost},
        {"the sea lion grabbed", [](SeaLionBallStage& s, Creature& l, Creature&) { s.coordinator.participantBeganDirectManipulation(l); },
         false, {0, 0}, SeaLionState::ballLost},
        {"the sea lion put away", [](SeaLionBallStage& s, Creature& l, Creature&) { s.coordinator.participantRemoved(l); },
         false, {0, 0}, SeaLionState::stoolIdle},
        {"dismissed", [](SeaLionBallStage& s, Creature&, Creature&) { s.coordinator.dismiss(); }, false, {0, 0},
         SeaLionState::stoolIdle},
    };
    for (const Case& c : cases) {
        SeaLionBallStage stage;
        auto lion = stage.seaLionAt({0, 0, 100, 80});
        auto ball = stage.ballAt({50, 40});
        ASSERT_TRUE(stage.release(*ball, {lion.get(), ball.get()}));
        // One step moves the act past the instant of the catch before it is ended.
        seaLion(*lion).step(0.05);
        c.end(stage, *lion, *ball);
        EXPECT_EQ(bouncer(*ball).isInteractionControlled(), c.ballStillControlled) << c.name;
        // A ball left under the user's drag has no velocity of its own to check.
        if (!c.ballStillControlled) {
            EXPECT_EQ(bouncer(*ball).velocity().x, c.ballVelocity.x) << c.name;
            EXPECT_EQ(bouncer(*ball).velocity().y, c.ballVelocity.y) << c.name;
        }
        EXPECT_EQ(seaLion(*lion).state(), c.seaLionState) << c.name;
        EXPECT_FALSE(stage.coordinator.interaction().hasActiveOwnership()) << c.name;
        EXPECT_EQ(stage.coordinator.activeBall(), nullptr) << c.name;
    }
}

TEST(SeaLionBallInteractionCoordinator, AClickOnABallThatIsNotOnTheNoseIsNotUsedUp) {
    SeaLionBallStage stage;
    auto lion = stage.seaLionAt({0, 0, 100, 80});
    auto held = stage.ballAt({50, 40}, "hopper");
    auto loose = stage.ballAt({500, 40}, "hopper");
    // Before any catch, there is no act for a click to end.
    EXPECT_FALSE(stage.coordinator.tryKnockOff(*held));
    ASSERT_TRUE(stage.release(*held, {lion.get(), held.get(), loose.get()}));
    // A click on a ball that is not on the nose returns false and leaves the act with the held
    // ball.
    EXPECT_FALSE(stage.coordinator.tryKnockOff(*loose));
    EXPECT_EQ(stage.coordinator.activeBall(), held.get());
    EXPECT_TRUE(stage.coordinator.tryKnockOff(*held));
    // Once knocked off, a second click finds no act and returns false.
    EXPECT_FALSE(stage.coordinator.tryKnockOff(*held)) << "already off";
}

TEST(SeaLionBallInteractionCoordinator, AnActThatEndsByItselfFreesTheBallWithoutAThrow) {
    SeaLionBallStage stage;
    auto lion = stage.seaLionAt({0, 0, 100, 80});
    auto ball = stage.ballAt({50, 40});
    const std::vector<Creature*> all{lion.get(), ball.get()};
    ASSERT_TRUE(stage.release(*ball, all));
    // 30 steps of 0.05 s put the act 1.5 s along.
    for (int frame = 0; frame < 30; ++frame) {
        seaLion(*lion).step(0.05);
        stage.pass(all);
    }
    ASSERT_EQ(stage.coordinator.activeBall(), ball.get());
    // Ending the act from the sea lion's side leaves the coordinator to notice the end on the next
    // pass.
    seaLion(*lion).endBallCatch();
    const DesktopRect left = ball->frame;
    stage.pass(all);
    // The ball is released where the pin last put it, with no throw and no re-pin.
    EXPECT_EQ(ball->frame, left) << "released where it was";
    EXPECT_EQ(stage.coordinator.lastTeardownReason(), Reason::putAwayOrGone);
    EXPECT_FALSE(bouncer(*ball).isInteractionControlled());
    EXPECT_EQ(bouncer(*ball).velocity().y, 0);
    EXPECT_EQ(stage.coordinator.activeSeaLion(), nullptr);
    // Freed, the ball can be caught again.
    ball->frame = {30, 20, 40, 40};
    EXPECT_TRUE(stage.release(*ball, all));
}

TEST(SeaLionBallInteractionCoordinator, ACarriedBallIsWatchedWithin220PointsAndItsZoneFlagAlwaysCounts) {
    struct Case {
        DesktopRect seaLionFrame;
        DesktopPoint ballOffset;  // from the catch centre
        bool dragged;
        bool nearby;
        double watchFacing;       // the offset over 80, clamped
        bool ready;               // the ball's centre over the nose holds the ready pose
    };
    // Facing is offset x divided by 80: 60 gives 0.75, -40 gives -0.5 and 10 gives 0.125. A
    // dragged ball counts as near within 220: (60, 100) is about 117 away and near, (60, 220)
    // about 228 away and not. A ball that is not dragged is never near and gives facing 0. Ready
    // needs the ball inside the catch zone: (10, 10) is about 14.1, inside 20.
    const Case cases[] = {
        {{0, 0, 100, 80}, {60, 100}, true, true, 0.75, false},
        {{0, 0, 100, 80}, {-40, 0}, true, true, -0.5, false},
        {{0, 0, 100, 80}, {10, 10}, true, true, 0.125, true},
        {{0, 0, 100, 80}, {60, 220}, true, false, 0, false},
        {{0, 0, 100, 80}, {10, 10}, false, false, 0, false},
        // A sea lion 1000 points high has a zone of 250: a ball 240 away is not near but over the nose.
        {{0, 0, 1250, 1000}, {240, 0}, true, false, 0, true},
    };
    for (const Case& c : cases) {
        SeaLionBallStage stage;
        auto lion = stage.seaLionAt(c.seaLionFrame);
        const DesktopPoint nose{c.seaLionFrame.midX(), c.seaLionFrame.midY()};
        auto ball = stage.ballAt({nose.x + c.ballOffset.x, nose.y + c.ballOffset.y});
        // A second dragged ball 500 points off, listed ahead of the tested one, must not be the
        // one whose nearness or facing is reported.
        auto fartherBall = stage.ballAt({nose.x + 500, nose.y});
        ball->dragging = c.dragged;
        fartherBall->dragging = true;
        stage.pass({lion.get(), fartherBall.get(), ball.get()});
        // The pass hands the coordinator's hints to the sea lion. The recorder is then cleared so
        // only the chooser call made by the next step is counted.
        stage.nearbyHints.clear();
        seaLion(*lion).step(0.05);
        const std::string label = std::to_string(c.ballOffset.x) + "," + std::to_string(c.ballOffset.y);
        EXPECT_DOUBLE_EQ(seaLion(*lion).watchFacing(), c.watchFacing) << label;
        EXPECT_EQ(seaLion(*lion).state() == SeaLionState::stoolReady, c.ready) << label;
        if (!c.ready) {
            // Outside the ready pose, the step is expected to ask the chooser exactly once and to
            // pass on the nearness flag the pass set.
            ASSERT_EQ(stage.nearbyHints.size(), 1u) << label;
            EXPECT_EQ(stage.nearbyHints[0], c.nearby) << label;
        }
    }
}

}  // namespace
}  // namespace glimmets

// The micro-scene coordinator with windowless creatures on two test displays: idle it does nothing; a
// scene the tests' starter begins is cancelled for the first failing check in its order, by notices about
// its own creatures only, advanced only from its cadence owner's tick, and freed by the tick that
// completes it. Scenes without creatures run from the display clock alone.

#include "MicroSceneTestStarter.h"

#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/World/GlimmetRoster.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../Shared/InteractionTestHosts.h"
#include "World/GlimmetRosterSlots.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using Creature = sandaltest::Creature;
using Reason = MicroSceneCancelReason;
using Starter = MicroSceneTestStarter;
using testsupport::FakeScreens;
using testsupport::FallingModel;

// Two 1440 × 900 displays; the right one starts where the left one ends, at x 1440.
constexpr DesktopRect leftScreen{0, 0, 1440, 900};
constexpr DesktopRect rightScreen{1440, 0, 1440, 900};

// Two displays side by side, a clock of its own and a reduce-motion switch; a black and a red stick
// fighter 240 points apart on the left one.
struct SceneStage {
    // A member initialised first, by declaration order, so the widget application exists before
    // the screens, clock and creatures are built.
    bool withApplication = (testsupport::ensureWidgetApplication(), true);
    // Each screen is given the same rect twice, so its whole area counts.
    FakeScreens screens{{GlimmetScreen{leftScreen, leftScreen}, GlimmetScreen{rightScreen, rightScreen}}};
    GlimmetDisplayClock clock;
    bool reduceMotion = false;
    std::shared_ptr<MicroSceneCoordinator> scenes;
    // The hero and boss stand 240 points apart on the left display, while the bystander at x 1000
    // never joins a scene.
    std::shared_ptr<Creature> hero = make("stick-black", 400);
    std::shared_ptr<Creature> boss = make("stick-red", 640);
    std::shared_ptr<Creature> bystander = make("grok", 1000);

    SceneStage() {
        // The lambda reads the field on each call, so a test can switch reduced motion during a
        // running scene.
        scenes = MicroSceneCoordinator::make({&screens, [this] { return reduceMotion; }, &clock});
    }
    // Dismisses on teardown, so no scene or panel outlives the stage.
    ~SceneStage() { scenes->dismiss(); }

    static std::shared_ptr<Creature> make(std::string id, double x) {
        return std::make_shared<Creature>(std::move(id), std::make_unique<FallingModel>(), DesktopRect{x, 100, 104, 80});
    }
    // Reaches the FallingModel behind a creature to set its held flag. `dynamic_cast` throws if
    // the behaviour is of another type.
    static FallingModel& model(Creature& c) { return dynamic_cast<FallingModel&>(c.behavior()); }

    std::vector<Creature*> all() const { return {hero.get(), boss.get(), bystander.get()}; }
    // Runs one world pass over the creatures in the given order and returns each creature's tick
    // result in that order.
    std::vector<bool> pass(std::vector<Creature*> creatures, double deltaTime = 1.0 / 60) {
        return interactiontest::runPass(*scenes, creatures, deltaTime, false);
    }
    std::vector<bool> pass() { return pass(all()); }
    void beginFight() { ASSERT_EQ(Starter::beginHeroBoss(*scenes, hero, boss), std::nullopt); }
    std::optional<Reason> lastReason() const {
        return scenes->lastTerminal() ? scenes->lastTerminal()->cancelReason() : std::nullopt;
    }
    // Idle means all of these at once: phase idle, no budget slot taken, no reserved controllers,
    // no cadence owner and no accepted area.
    bool idle() const {
        return scenes->session().phase() == MicroScenePhase::idle && !scenes->budget().isSlotOccupied() &&
               scenes->reservedControllers().empty() && !scenes->cadenceOwnerToken() && !scenes->acceptedSceneRect();
    }
};

// The smallest art a duel accepts here: one 2 × 2 red image for the arena and both idle poses,
// each anchored at {1, 2}.
MechClashDuelArt tinyDuelArt() {
    QImage pixel(2, 2, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(Qt::red);
    MechClashDuelArt art;
    art.arena = pixel;
    art.vanguard["idle"] = {{pixel, {1, 2}}};
    art.bulwark["idle"] = {{pixel, {1, 2}}};
    return art;
}

TEST(MicroSceneCoordinator, InstalledInTheRosterSlotAndANewOneReplacesTheOld) {
    testsupport::ensureWidgetApplication();
    FakeScreens screens{{GlimmetScreen{leftScreen, leftScreen}}};
    GlimmetDisplayClock clock;
    GlimmetRoster& roster = GlimmetRoster::shared();
    auto first = MicroSceneCoordinator::installIn(roster, {&screens, {}, &clock});
    EXPECT_EQ(MicroSceneCoordinator::installed(roster), first.get());
    std::weak_ptr<MicroSceneCoordinator> weakFirst = first;
    first.reset();
    // The roster slot shares ownership, so dropping the test's pointer does not free the first
    // coordinator.
    EXPECT_FALSE(weakFirst.expired()) << "the slot holds it";
    auto second = MicroSceneCoordinator::installIn(roster, {&screens, {}, &clock});
    EXPECT_EQ(MicroSceneCoordinator::installed(roster), second.get());
    EXPECT_TRUE(weakFirst.expired()) << "the replaced coordinator is released";
    // Its presentations reach back to it for their clock frames.
    EXPECT_EQ(second->mechClashPresentation().clockHost.lock(), second);
    EXPECT_EQ(second->neonGauntletExteriorPresentation().clockHost.lock(), second);
    // Clears the slot so the shared roster does not carry this coordinator into later tests.
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, nullptr);
}

TEST(MicroSceneCoordinator, IdleItAnswersFalseAndDoesNothingAndDismissTakesEveryPresentationDown) {
    SceneStage stage;
    MicroSceneCoordinator& scenes = *stage.scenes;
    // A duel panel left shown and faded, as if by an earlier scene, is taken down by an idle dismiss.
    MechClashDuelPresentation& duel = scenes.mechClashPresentation();
    auto canvas = std::make_unique<MechClashDuelCanvas>();
    duel.canvas = canvas.get();
    duel.panel = MicroScenePanels::make(canvas.release());
    duel.panel->orderFront();
    duel.panel->setWindowOpacity(0.4);
    duel.reducedMotion = true;
    // The hero-boss effect panel and the low-bridge front panel are also shown, so the later
    // dismiss is checked on every presentation.
    scenes.heroBossPresentation().overlay().effectPanel().orderFront();
    scenes.lowBridgePresentation().overlay().frontPanel().orderFront();

    const DesktopRect heroFrame = stage.hero->frame;
    EXPECT_EQ(stage.pass(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(scenes.tick(GlimmetInteractionContext{*stage.hero, {}}, 1.0 / 60));
    // Notices about a creature while idle record no terminal and change nothing.
    scenes.participantBeganDirectManipulation(*stage.hero);
    scenes.participantRemoved(*stage.hero);
    EXPECT_TRUE(stage.idle());
    EXPECT_EQ(stage.hero->frame, heroFrame);
    EXPECT_EQ(scenes.lastTerminal(), std::nullopt);
    EXPECT_TRUE(duel.panel->isPanelVisible()) << "only dismiss takes the presentations down";

    scenes.dismiss();
    EXPECT_TRUE(stage.idle());
    // An idle dismiss ends no scene, so the generation stays at 0.
    EXPECT_EQ(scenes.session().generation(), 0u);
    EXPECT_FALSE(duel.panel->isPanelVisible());
    EXPECT_DOUBLE_EQ(duel.panel->windowOpacity(), 1);
    EXPECT_FALSE(duel.reducedMotion);
    EXPECT_FALSE(scenes.heroBossPresentation().overlay().effectPanel().isPanelVisible());
    EXPECT_FALSE(scenes.lowBridgePresentation().overlay().frontPanel().isPanelVisible());
}

TEST(MicroSceneCoordinator, TheParticipantKeyIsTheStoreIdAndTheNeverReusedParticipantId) {
    SceneStage stage;
    EXPECT_EQ(MicroSceneCoordinator::participantKey(*stage.hero),
              "stick-black#" + std::to_string(stage.hero->participantId()));
    // A new creature of the same species gets a different participant id, so the two keys differ.
    EXPECT_NE(MicroSceneCoordinator::participantKey(*SceneStage::make("stick-black", 400)),
              MicroSceneCoordinator::participantKey(*stage.hero));
}

TEST(MicroSceneCoordinator, ACreatureSceneIsCancelledForTheFirstFailingCheckInItsOrder) {
    struct Case {
        const char* name;
        std::function<void(SceneStage&)> spoil;
        bool heroLeftThePass;
        Reason expected;
    };
    // Each case spoils a running fight after one good pass. The reason expected is the first
    // failing check in the order. Cases that carry several faults show which check comes first:
    // reduced motion outranks a grab and a missing boss, and a grab outranks hiding.
    const std::vector<Case> cases = {
        {"reduce motion first, even with the hero grabbed and the boss gone",
         [](SceneStage& s) {
             s.reduceMotion = true;
             SceneStage::model(*s.hero).held = true;
             s.boss->visible = false;
         },
         false, Reason::lifecycleReset},
        {"the hero dragged", [](SceneStage& s) { s.hero->dragging = true; }, false, Reason::userManipulation},
        {"the boss grabbed, and hidden", [](SceneStage& s) {
             SceneStage::model(*s.boss).held = true;
             s.boss->visible = false;
         }, false, Reason::userManipulation},
        {"the boss held by a magnet", [](SceneStage& s) { s.boss->magnet = true; }, false, Reason::userManipulation},
        {"the boss hidden", [](SceneStage& s) { s.boss->visible = false; }, false, Reason::participantUnavailable},
        {"the hero missing from the pass, and on another display", [](SceneStage& s) {
             // The hero is both moved to the right display and left out of the pass, and the
             // missing hero is what gets reported.
             s.hero->frame.x += 1440;
         }, true, Reason::participantUnavailable},
        {"the boss on the other display", [](SceneStage& s) { s.boss->frame.x += 1440; }, false, Reason::displayInvalidated},
        {"the boss on no display", [](SceneStage& s) { s.boss->frame.y = -5000; }, false, Reason::displayInvalidated},
        {"the area no longer fits the hero's display", [](SceneStage& s) {
             // The left display's visible area is cut to 200 points high. The creatures at y 100
             // to 180 still stand on it, but the scene's area no longer fits.
             s.screens.setScreens({GlimmetScreen{leftScreen, {0, 0, 1440, 200}}, GlimmetScreen{rightScreen, rightScreen}});
         }, false, Reason::displayInvalidated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneStage stage;
        stage.beginFight();
        // Only the hero returns true; it is the one whose tick advances the scene.
        EXPECT_EQ(stage.pass(), (std::vector<bool>{true, false, false})) << "the scene runs while nothing is wrong";
        c.spoil(stage);
        std::vector<Creature*> creatures = stage.all();
        // The hero is first in `all()`, so erasing the first element leaves it out of the pass.
        if (c.heroLeftThePass) creatures.erase(creatures.begin());
        stage.pass(creatures);
        EXPECT_EQ(stage.lastReason(), c.expected);
        EXPECT_TRUE(stage.idle());
        EXPECT_FALSE(stage.scenes->heroBossPresentation().isActive());
    }
}

TEST(MicroSceneCoordinator, NoticesCancelOnlyForAReservedCreature) {
    SceneStage stage;
    stage.beginFight();
    MicroSceneCoordinator& scenes = *stage.scenes;
    scenes.participantBeganDirectManipulation(*stage.bystander);
    scenes.participantRemoved(*stage.bystander);
    // Same species, another creature: its key differs.
    auto lookalike = SceneStage::make("stick-red", 640);
    // Same species and position as the boss, but a different key, so the scene keeps running.
    scenes.participantRemoved(*lookalike);
    EXPECT_TRUE(scenes.session().isLive());

    scenes.participantBeganDirectManipulation(*stage.boss);
    EXPECT_EQ(stage.lastReason(), Reason::userManipulation);
    EXPECT_TRUE(stage.idle());

    stage.beginFight();
    scenes.participantRemoved(*stage.hero);
    EXPECT_EQ(stage.lastReason(), Reason::participantUnavailable);
    EXPECT_TRUE(stage.idle());

    stage.beginFight();
    scenes.dismiss();
    EXPECT_EQ(stage.lastReason(), Reason::hostTeardown);
    EXPECT_TRUE(stage.idle());
    // Three fights were begun and each has ended, and the generation reads 3.
    EXPECT_EQ(scenes.session().generation(), 3u);
}

TEST(MicroSceneCoordinator, OnlyTheCadenceOwnerIsHandledAndTheCompletingTickReturnsFalseAndIdle) {
    SceneStage stage;
    stage.beginFight();
    MicroSceneCoordinator& scenes = *stage.scenes;
    EXPECT_TRUE(scenes.handles(*stage.hero));
    EXPECT_FALSE(scenes.handles(*stage.boss));
    EXPECT_FALSE(scenes.handles(*stage.bystander));

    // 4.6 s in steps of 0.125 s: the 37th tick completes the scene.
    for (int i = 1; i <= 36; ++i) {
        ASSERT_EQ(stage.pass(stage.all(), 0.125), (std::vector<bool>{true, false, false})) << "tick " << i;
    }
    EXPECT_EQ(scenes.session().elapsed(), 4.5);
    EXPECT_EQ(stage.pass(stage.all(), 0.125), (std::vector<bool>{false, false, false}));
    ASSERT_TRUE(scenes.lastTerminal());
    EXPECT_TRUE(scenes.lastTerminal()->isCompleted());
    EXPECT_TRUE(stage.idle());
    EXPECT_FALSE(scenes.handles(*stage.hero));
}

TEST(MicroSceneCoordinator, AnExteriorSceneOnlySetsReducedMotionChecksTheMainScreenAndRunsOnTheClock) {
    SceneStage stage;
    MicroSceneCoordinator& scenes = *stage.scenes;
    // Starts a mech clash at {100, 100} with a size of 512, with no creatures involved.
    ASSERT_EQ(Starter::beginMechClash(scenes, tinyDuelArt(), {100, 100}, 512), std::nullopt);
    EXPECT_TRUE(stage.clock.contains(scenes.mechClashPresentation()));

    stage.reduceMotion = true;
    // With no creatures, reduced motion only sets the presentation's flag; it does not cancel the
    // scene.
    stage.pass();
    EXPECT_TRUE(scenes.session().isLive()) << "reduced motion does not end a scene without creatures";
    EXPECT_TRUE(scenes.mechClashPresentation().reducedMotion);
    stage.reduceMotion = false;
    stage.pass();
    EXPECT_TRUE(scenes.mechClashPresentation().reducedMotion) << "never set back by a pass";

    // The world pass never advances it, even when ticked; the clock does.
    EXPECT_TRUE(scenes.tick(GlimmetInteractionContext{*stage.hero, {}}, 1.0));
    EXPECT_EQ(scenes.session().elapsed(), 0);
    scenes.advanceNeonGauntletExteriorFromDisplayClock(1.0);
    EXPECT_EQ(scenes.session().elapsed(), 0) << "the other scene's clock";
    // Only the mech clash presentation's own clock tick moves the session forward.
    scenes.mechClashPresentation().displayClockTick(0.5);
    EXPECT_DOUBLE_EQ(scenes.session().elapsed(), 0.5);

    // Its area is checked against the main screen only.
    stage.screens.setScreens({GlimmetScreen{rightScreen, rightScreen}, GlimmetScreen{leftScreen, leftScreen}});
    stage.pass();
    EXPECT_EQ(stage.lastReason(), Reason::displayInvalidated);
    EXPECT_TRUE(stage.idle());
    EXPECT_FALSE(stage.clock.contains(scenes.mechClashPresentation()));
    EXPECT_FALSE(scenes.mechClashPresentation().reducedMotion);

    stage.screens.setScreens({GlimmetScreen{leftScreen, leftScreen}});
    ASSERT_EQ(Starter::beginMechClash(scenes, tinyDuelArt(), {100, 100}, 512), std::nullopt);
    // An index of −1 leaves no main screen, which invalidates the area as well.
    stage.screens.setMainIndex(-1);
    stage.pass();
    EXPECT_EQ(stage.lastReason(), Reason::displayInvalidated) << "no main screen";

    stage.screens.setMainIndex(0);
    ASSERT_EQ(Starter::beginMechClash(scenes, tinyDuelArt(), {100, 100}, 512), std::nullopt);
    // Twenty-three ticks of 0.5 s reach 11.5 s with the duel still live. The 24th tick reaches 12
    // s and completes it.
    for (int i = 0; i < 23; ++i) scenes.mechClashPresentation().displayClockTick(0.5);
    EXPECT_TRUE(scenes.session().isLive());
    scenes.mechClashPresentation().displayClockTick(0.5);
    ASSERT_TRUE(scenes.lastTerminal());
    EXPECT_TRUE(scenes.lastTerminal()->isCompleted()) << "12 s of clock frames complete the duel";
    EXPECT_TRUE(stage.idle());
}

TEST(MicroSceneCoordinator, ACreatureSceneIsNotAdvancedByTheDisplayClock) {
    SceneStage stage;
    stage.beginFight();
    // Both display-clock entry points are tried, and neither advances a scene that has a cadence
    // owner.
    stage.scenes->advanceMechClashFromDisplayClock(1.0);
    stage.scenes->advanceNeonGauntletExteriorFromDisplayClock(1.0);
    EXPECT_EQ(stage.scenes->session().elapsed(), 0);
    EXPECT_TRUE(stage.scenes->session().isLive());
}

TEST(MicroSceneCoordinator, TheSameDisplayCheckNeedsOneDisplayForAll) {
    SceneStage stage;
    std::vector<GlimmetInteractionParticipant*> one{stage.hero.get()};
    std::vector<GlimmetInteractionParticipant*> two{stage.hero.get(), stage.boss.get()};
    // A single creature is never rejected, since there is nothing to compare it with.
    EXPECT_EQ(MicroSceneCoordinator::sameDisplayRejection(one, &stage.screens), std::nullopt) << "fewer than two";
    EXPECT_EQ(MicroSceneCoordinator::sameDisplayRejection(two, &stage.screens), std::nullopt);
    // x 1500 is on the right display while the hero stays on the left.
    stage.boss->frame.x = 1500;
    EXPECT_EQ(MicroSceneCoordinator::sameDisplayRejection(two, &stage.screens), MicroSceneStartRejection::differentDisplays);
    stage.boss->frame.x = 640;
    // The hero's frame now runs from y −400 to −320, which is on no display, and that also counts
    // as different displays.
    stage.hero->frame.y = -400;
    EXPECT_EQ(MicroSceneCoordinator::sameDisplayRejection(two, &stage.screens), MicroSceneStartRejection::differentDisplays)
        << "a creature on no display";
}

}  // namespace
}  // namespace glimmets

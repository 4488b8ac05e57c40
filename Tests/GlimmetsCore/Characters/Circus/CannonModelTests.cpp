// The cannon's two machines: where it stands (held, thrown, knocked, landing) and how far a shot has got.

#include "Characters/Circus/CannonModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace glimmets {
namespace {

using Placement = CannonState;
using Shot = CannonSemanticState;

// Reaches each placement only through the calls a host would make, so the model's own guards run
// on the way there. Any other placement, idle included, gets a fresh cannon.
CannonModel inPlacement(Placement placement) {
    CannonModel cannon;
    switch (placement) {
    case Placement::grabbed: cannon.grab(); break;
    case Placement::flying: cannon.release({0, 10}); break;
    case Placement::landing:
        cannon.release({0, 10});
        cannon.land();
        break;
    default: break;
    }
    return cannon;
}

// Each row prepares a fresh cannon one way. markLoaded is then called whatever acceptsLoad said,
// so markLoaded must apply the same guard itself rather than rely on callers asking first.
TEST(CannonModel, LoadsOnlyWhenEmptyCalmAndStandingOrHeld) {
    struct Case {
        const char* name;
        std::function<void(CannonModel&)> prepare;
        bool loads;
    };
    const std::vector<Case> cases{
        {"standing", [](CannonModel&) {}, true},
        {"held", [](CannonModel& c) { c.grab(); }, true},
        {"flying", [](CannonModel& c) { c.release({30, 0}); }, false},
        {"landing", [](CannonModel& c) { c.release({30, 0}); c.land(); }, false},
        {"already loaded", [](CannonModel& c) { c.markLoaded("ball"); }, false},
        {"firing", [](CannonModel& c) { c.markLoaded("ball"); c.registerClickIntent(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CannonModel cannon;
        c.prepare(cannon);
        // The snapshot taken before the load lets a refused load be checked as a no-op on the
        // whole stage presentation. In the already-loaded row this means the species stays "ball"
        // instead of becoming "clown".
        const CannonPresentation before = cannon.stagePresentation();
        EXPECT_EQ(cannon.acceptsLoad(), c.loads);
        cannon.markLoaded("clown");
        if (c.loads) {
            EXPECT_EQ(cannon.semanticState(), Shot::loaded);
            EXPECT_TRUE(cannon.payloadPresent());
            EXPECT_EQ(cannon.payloadSpeciesId(), "clown");
        } else {
            EXPECT_EQ(cannon.stagePresentation(), before) << "ignored";
        }
    }
}

TEST(CannonModel, AClickFiresOnlyALoadedStandingCannonThenAimsFiresRecoilsAndEmpties) {
    CannonModel cannon;
    EXPECT_FALSE(cannon.registerClickIntent()) << "empty";
    cannon.grab();
    cannon.markLoaded("ball");
    EXPECT_FALSE(cannon.registerClickIntent()) << "held";
    EXPECT_EQ(cannon.semanticState(), Shot::loaded);
    // A zero-velocity release and a landing bring the loaded cannon back to standing. Ten 0.05 s
    // steps cover 0.5 s, more than the 0.35 s landing settle, so it is idle again.
    cannon.release({});
    cannon.land();
    for (int i = 0; i < 10; ++i) cannon.step(0.05);
    ASSERT_EQ(cannon.state(), Placement::idle);
    // Loading alone never starts a shot: the cannon stays loaded until a click.
    EXPECT_EQ(cannon.semanticState(), Shot::loaded) << "a loaded cannon waits";
    ASSERT_TRUE(cannon.registerClickIntent());
    EXPECT_EQ(cannon.semanticState(), Shot::aimed);
    // 10 ms steps: each state lasts its duration to within one step, one transition per step.
    const double dt = 0.01;
    double elapsed = 0;
    struct Stage {
        Shot state;
        double duration;
    };
    // The expected timeline is 0.12 s aimed, 0.1 s firing and 0.35 s recoil, about 0.57 s in all
    // before the cannon is empty and ready again.
    for (const Stage& stage : {Stage{Shot::aimed, 0.12}, Stage{Shot::firing, 0.1}, Stage{Shot::recoil, 0.35}}) {
        SCOPED_TRACE(static_cast<int>(stage.state));
        elapsed = 0;
        // The one-second cap ends the loop if a stage never leaves, so a stuck state fails the
        // duration check instead of hanging.
        while (cannon.semanticState() == stage.state && elapsed < 1) {
            // The payload stays present through aim, firing and recoil, and is dropped only when
            // recoil ends.
            EXPECT_TRUE(cannon.payloadPresent());
            cannon.step(dt);
            elapsed += dt;
        }
        EXPECT_NEAR(elapsed, stage.duration, dt + 1e-9);
    }
    EXPECT_EQ(cannon.semanticState(), Shot::idle);
    EXPECT_FALSE(cannon.payloadPresent());
    EXPECT_EQ(cannon.payloadSpeciesId(), std::nullopt);
    EXPECT_TRUE(cannon.acceptsLoad());
}

// With every stage tuned to 0.01 s, one 0.05 s step could cover all three, yet each step moves the
// shot on by a single stage. Going from aimed to idle therefore takes three steps.
TEST(CannonModel, OneShotTransitionPerStepEvenWhenAStepCoversSeveral) {
    CannonModel cannon(CannonTuning{.aimBeatDuration = 0.01, .firingDuration = 0.01, .recoilDuration = 0.01});
    cannon.markLoaded("ball");
    ASSERT_TRUE(cannon.registerClickIntent());
    cannon.step(0.05);
    EXPECT_EQ(cannon.semanticState(), Shot::firing);
    cannon.step(0.05);
    EXPECT_EQ(cannon.semanticState(), Shot::recoil);
    cannon.step(0.05);
    EXPECT_EQ(cannon.semanticState(), Shot::idle);
}

// The cap keeps a throw's direction and limits its length to 520, so a throw of 1040 is halved.
TEST(CannonModel, AThrowIsCappedAndTurnsTheCannonASideways) {
    struct Case {
        DesktopPoint throwVelocity;
        DesktopPoint expected;
        double facingBefore;
        double facingAfter;
    };
    // (100, 50) is about 111.8 long, under the cap, and passes unchanged. A positive x turns the
    // cannon to face 1 and a negative x to face -1.
    const std::vector<Case> cases{
        {{1040, 0}, {520, 0}, -1, 1},
        {{-624, 832}, {-312, 416}, 1, -1},  // 1040 long, same direction
        {{0, -1040}, {0, -520}, -1, -1},    // straight down keeps the facing
        {{100, 50}, {100, 50}, -1, 1},
    };
    for (const Case& c : cases) {
        CannonModel cannon;
        // A new cannon faces 1, so one toggle gives the -1 start; facingBefore is used only here.
        if (c.facingBefore < 0) cannon.toggleFacing();
        cannon.release(c.throwVelocity);
        EXPECT_EQ(cannon.state(), Placement::flying);
        EXPECT_NEAR(cannon.velocity().x, c.expected.x, 1e-9);
        EXPECT_NEAR(cannon.velocity().y, c.expected.y, 1e-9);
        EXPECT_EQ(cannon.facing(), c.facingAfter);
    }
}

// The knock threshold is a length of 16. A knock of 15.9 leaves the cannon standing, (0, 16)
// launches it with exactly that velocity, and a knock on a flying cannon changes nothing.
TEST(CannonModel, AKnockOf16LaunchesA159OneDoesNotAndNoneMovesAFlyingCannon) {
    CannonModel cannon;
    cannon.applyContactImpulse({15.9, 0});
    EXPECT_EQ(cannon.state(), Placement::idle);
    cannon.applyContactImpulse({0, 16});
    EXPECT_EQ(cannon.state(), Placement::flying);
    EXPECT_EQ(cannon.velocity(), (DesktopPoint{0, 16}));
    cannon.applyContactImpulse({300, 300});
    EXPECT_EQ(cannon.velocity(), (DesktopPoint{0, 16})) << "in flight";
    // A knock also frees a held cannon, and a leftward knock turns it to face -1.
    CannonModel held = inPlacement(Placement::grabbed);
    held.applyContactImpulse({-20, 0});
    EXPECT_EQ(held.state(), Placement::flying);
    EXPECT_EQ(held.facing(), -1);
}

TEST(CannonModel, FlightFallsWithDragBouncesOffSidesAndCeilingAndLandsToSettle) {
    CannonModel cannon;
    cannon.release({100, 200});
    // Gravity of 1700 over the clamped 0.05 s takes 85 off the upward 200, leaving 115. Drag then
    // scales both components by 0.98 raised to the step.
    const DesktopPoint moved = cannon.step(0.2);  // counts as 0.05
    const double decay = std::pow(0.98, 0.05);
    EXPECT_NEAR(cannon.velocity().x, 100 * decay, 1e-9);
    EXPECT_NEAR(cannon.velocity().y, (200 - 1700 * 0.05) * decay, 1e-9);
    // The displacement is the velocity after this step's update, times the clamped 0.05 s.
    EXPECT_NEAR(moved.x, cannon.velocity().x * 0.05, 1e-9);
    // A negative step moves nothing.
    EXPECT_EQ(cannon.step(-1), (DesktopPoint{}));
    const DesktopPoint before = cannon.velocity();
    // A side wall reverses x and keeps 40 percent of it.
    cannon.hitHorizontalBoundary();
    EXPECT_NEAR(cannon.velocity().x, -0.4 * before.x, 1e-9);
    cannon.hitCeiling();
    // In both cases shown, the ceiling sends the cannon downward at 35 percent of its vertical
    // speed. An upward speed is flipped, and a downward one such as -300 stays downward at -105.
    EXPECT_NEAR(cannon.velocity().y, -0.35 * std::fabs(before.y), 1e-9);
    cannon.release({0, -300});
    cannon.hitCeiling();
    EXPECT_NEAR(cannon.velocity().y, -105, 1e-9) << "down stays down, smaller";
    // Landing zeroes the velocity and starts a 0.35 s settle, during which the cannon still asks
    // for realtime stepping.
    cannon.land();
    EXPECT_EQ(cannon.state(), Placement::landing);
    EXPECT_EQ(cannon.velocity(), (DesktopPoint{}));
    EXPECT_EQ(cannon.simulationActivityClass(), GlimmetActivityClass::realtime);
    cannon.step(0.05);
    // One 0.05 s step is 0.05 / 0.35, about 0.143, of the settle.
    EXPECT_NEAR(cannon.presentation().landingProgress, 0.05 / 0.35, 1e-9);
    EXPECT_TRUE(cannon.presentation().landing);
    // Six more steps bring the total to 0.35 s and end the settle.
    for (int i = 0; i < 6; ++i) cannon.step(0.05);
    EXPECT_EQ(cannon.state(), Placement::idle);
    EXPECT_EQ(cannon.presentation(), (GlimmetPresentation{false, true, 1}));
    // Once the cannon is standing, wall hits and landings are ignored.
    cannon.hitHorizontalBoundary();
    cannon.land();
    EXPECT_EQ(cannon.state(), Placement::idle) << "contacts act in flight only";
}

// Activity follows placement first. It is idle while the cannon stands empty or loaded and active
// once a shot runs. It becomes realtime as soon as the cannon is grabbed, even mid-shot.
TEST(CannonModel, ActivityFollowsPlacementThenShot) {
    CannonModel cannon;
    EXPECT_EQ(cannon.simulationActivityClass(), GlimmetActivityClass::idle);
    cannon.markLoaded("ball");
    EXPECT_EQ(cannon.simulationActivityClass(), GlimmetActivityClass::idle);
    cannon.registerClickIntent();
    EXPECT_EQ(cannon.simulationActivityClass(), GlimmetActivityClass::active);
    cannon.grab();
    EXPECT_EQ(cannon.simulationActivityClass(), GlimmetActivityClass::realtime);
    // While held, the presentation is the default value.
    EXPECT_EQ(cannon.presentation(), (GlimmetPresentation{}));
    EXPECT_TRUE(cannon.isHeld());
}

TEST(CannonModel, ClearingAndResettingDropThePayloadButAFiringShotRunsOn) {
    // Clearing a cannon that is only loaded empties it and returns the shot to idle.
    CannonModel loaded;
    loaded.markLoaded("clown");
    loaded.clearLoadedPresentation();
    EXPECT_EQ(loaded.semanticState(), Shot::idle);
    EXPECT_FALSE(loaded.payloadPresent());

    CannonModel firing;
    firing.markLoaded("clown");
    firing.registerClickIntent();
    // Three 0.05 s steps pass the 0.12 s aim beat, so the shot is firing. Clearing then removes
    // the payload without stopping the shot.
    firing.step(0.05);
    firing.step(0.05);
    firing.step(0.05);
    ASSERT_EQ(firing.semanticState(), Shot::firing);
    firing.clearLoadedPresentation();
    EXPECT_EQ(firing.semanticState(), Shot::firing);
    EXPECT_FALSE(firing.payloadPresent());

    // resetToCalm on a flying cannon in mid-shot puts both placement and shot back to idle, drops
    // the payload and its species, and zeroes the velocity.
    firing.release({200, 200});
    firing.resetToCalm();
    EXPECT_EQ(firing.stagePresentation(), (CannonPresentation{Placement::idle, Shot::idle, false, std::nullopt, 1}));
    EXPECT_EQ(firing.velocity(), (DesktopPoint{}));
}

// faceToward counts zero as rightward and any negative value as leftward. Facing left puts the
// barrel mouth at 0.22 across, while facing right gives compactDefault unchanged.
TEST(CannonModel, FacingTurnsWithTheDragAndRotateAndMirrorsTheLoadProfile) {
    CannonModel cannon;
    cannon.faceToward(0);
    EXPECT_EQ(cannon.facing(), 1);
    cannon.faceToward(-0.0001);
    EXPECT_EQ(cannon.facing(), -1);
    EXPECT_NEAR(cannon.effectiveLoadProfile().barrelMouthNormalized.x, 0.22, 1e-12);
    cannon.toggleFacing();
    EXPECT_EQ(cannon.facing(), 1);
    EXPECT_EQ(cannon.effectiveLoadProfile(), CannonLoadProfile::compactDefault());
}

}  // namespace
}  // namespace glimmets

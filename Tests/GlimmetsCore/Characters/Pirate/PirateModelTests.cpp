// The Pirate alone (the idle, map, swagger and flourish routine, the walk frames, waypoints on the floor),
// his click, Stand Still, the Octopus's reactions and chase under the pair lock, and the throw.

#include "Characters/Pirate/PirateModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

// Model time runs in 1/60 s steps, below the 0.05 s clamp, so each step counts in full.
constexpr double frame = 1.0 / 60;

// The first callback returns the fixed facing and the last the fixed draw value, so every choice
// the model makes is repeatable.
PirateModel pirate(double facing = 1, double unit = 0.5) {
    return PirateModel(PirateTuning{}, [facing] { return facing; }, [] { return 1.0; }, [unit] { return unit; });
}

// The returned time is a multiple of the frame, so checks allow 1.5 frames of slack.
double secondsUntilChange(PirateModel& model, double limit = 30) {
    const PirateState start = model.state();
    double t = 0;
    while (model.state() == start && t < limit) {
        model.step(frame);
        t += frame;
    }
    return t;
}

// The loop stops at the state or after the limit, and the assertion then confirms the state was
// reached.
void runUntil(PirateModel& model, PirateState state, double limit = 30) {
    for (double t = 0; model.state() != state && t < limit; t += frame) model.step(frame);
    ASSERT_EQ(model.state(), state);
}

// A screen 1280 wide with its floor at 0; the panel's feet at `feetX`, `feetY` above the floor.
GlimmetRoamingContext screenAt(double feetX, bool locksToFloor = true, double feetY = 0) {
    // The panel is 104 by 80 with its origin 52 to the left of the feet, so feetX is the panel's
    // horizontal centre.
    return {{0, 0, 1280, 760}, {feetX - 52, feetY}, {104, 80}, locksToFloor};
}

// Without a roaming context the routine runs 2 s idle, 2.8 s at the map, 4.5 s of straight swagger
// and a 0.45 s flourish.
TEST(PirateModel, TheRoutineIdlesStudiesTheMapSwaggersStraightWithoutAContextAndFlourishes) {
    auto model = pirate(-1);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
    EXPECT_NEAR(secondsUntilChange(model), 2.0, 1.5 * frame);
    ASSERT_EQ(model.state(), PirateState::studyingMap);
    EXPECT_FALSE(model.wantsGroundMotion());
    EXPECT_NEAR(secondsUntilChange(model), 2.8, 1.5 * frame);
    ASSERT_EQ(model.state(), PirateState::swagger);
    EXPECT_TRUE(model.wantsGroundMotion());
    EXPECT_EQ(model.facing(), -1);
    // Summing x shows a swagger to the left at 34 points per second: about -153 over 4.5 s.
    double moved = 0, t = 0;
    while (model.state() == PirateState::swagger && t < 10) {
        moved += model.step(frame).x;
        t += frame;
    }
    EXPECT_NEAR(t, 4.5, 1.5 * frame) << "straight for the longest swagger";
    EXPECT_NEAR(moved, -34 * 4.5, 34 * frame * 1.5);
    ASSERT_EQ(model.state(), PirateState::flourish);
    EXPECT_NEAR(secondsUntilChange(model), 0.45, 1.5 * frame);
    EXPECT_EQ(model.state(), PirateState::idle);
}

TEST(PirateModel, StepsAreClampedSoAnIdleSteppedAtTheIdleCadenceRunsAtHalfSpeed) {
    auto model = pirate();
    // Each 0.1 s step counts as 0.05 s, so 20 steps give 1 s of model time, half of the 2 s idle.
    for (int i = 0; i < 20; ++i) model.step(0.1);  // 2 s of wall clock, 1 s of model time
    EXPECT_EQ(model.state(), PirateState::idle);
    // 21 more steps take model time to 2.05 s, past the idle's 2 s.
    for (int i = 0; i < 21; ++i) model.step(0.1);
    EXPECT_EQ(model.state(), PirateState::studyingMap);
    EXPECT_EQ(model.step(0), (DesktopPoint{0, 0}));
}

TEST(PirateModel, TheWalkFrameCyclesEveryFourteenHundredthsOnlyWhileSwaggering) {
    auto model = pirate();
    EXPECT_EQ(model.walkFrame(), 0);
    runUntil(model, PirateState::swagger);
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        seen.push_back(model.walkFrame());
        // Four steps of 0.036 s make 0.144 s, just past each 0.14 s frame edge; the five walk
        // frames then wrap to 0.
        for (int k = 0; k < 4; ++k) model.step(0.036);  // just past each 0.14 s frame edge
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 0}));
    // Stand Still resets the walk frame to 0.
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.walkFrame(), 0);
}

TEST(PirateModel, FloorLockedHeReachesAWaypointTenPointsAsideThoughItIsFiftyHigher) {
    // Draws of 0.5 put the waypoint in the middle of the allowed range: feet at 640 → target near 640.
    auto model = pirate(1, 0.5);
    // Feet at 630 with draws of 0.5 put the waypoint near the screen's middle.
    model.updateRoamingContext(screenAt(630));
    runUntil(model, PirateState::swagger);
    ASSERT_TRUE(model.roamingTarget());
    EXPECT_EQ(model.roamingTarget()->y, 0) << "a floor waypoint";
    EXPECT_EQ(model.facing(), 1) << "turned toward the waypoint";

    // The same model given a target 10 points aside and 50 up (through a free context) arrives at once
    // when the floor lock is on.
    auto locked = pirate(1, 0.5);
    // A free context is used here only to obtain a waypoint; the next context places the feet 10
    // points left of it and 50 below it, with the lock on.
    locked.updateRoamingContext(screenAt(630, false, 0));
    runUntil(locked, PirateState::swagger);
    const DesktopPoint target = *locked.roamingTarget();
    locked.updateRoamingContext({{0, 0, 1280, 760}, {target.x - 10 - 52, target.y - 50}, {104, 80}, true});
    // With the floor lock on the step has no vertical part, and 10 points sideways is within the
    // 14 that count as reached.
    const DesktopPoint step = locked.step(frame);
    EXPECT_EQ(step.y, 0) << "no vertical motion with the floor lock";
    EXPECT_EQ(locked.state(), PirateState::flourish) << "within 14 points sideways counts as reached";

    auto free = pirate(1, 0.5);
    free.updateRoamingContext(screenAt(630, false, 0));
    runUntil(free, PirateState::swagger);
    const DesktopPoint freeTarget = *free.roamingTarget();
    free.updateRoamingContext({{0, 0, 1280, 760}, {freeTarget.x - 10 - 52, freeTarget.y - 50}, {104, 80}, false});
    // Without the lock he heads straight at the waypoint, so his step is 34 points per second in
    // total, part of it upward.
    const DesktopPoint freeStep = free.step(frame);
    EXPECT_GT(freeStep.y, 0) << "without the lock he climbs toward it";
    EXPECT_NEAR(std::hypot(freeStep.x, freeStep.y), 34 * frame, 1e-9);
    EXPECT_EQ(free.state(), PirateState::swagger);
}

TEST(PirateModel, ASideHitTurnsHimOrBouncesHisFlight) {
    auto model = pirate(1);
    runUntil(model, PirateState::swagger);
    // A side hit turns him while he swaggers; in flight it reverses and scales x by 0.3, from 200
    // to -60.
    model.hitHorizontalBoundary();
    EXPECT_EQ(model.facing(), -1);
    model.release({200, 0});
    model.hitHorizontalBoundary();
    EXPECT_NEAR(model.velocity().x, -60, 1e-9);
    EXPECT_EQ(model.facing(), -1) << "a throw does not turn him";
    model.release({0, 300});
    model.hitCeiling();
    EXPECT_EQ(model.velocity().y, 0);
}

TEST(PirateModel, AClickFlourishesOnlyInHisFreeRoutine) {
    struct Case {
        const char* name;
        void (*setUp)(PirateModel&);
        bool accepted;
    };
    // Only idle, the map and swagger accept the click; the flourish, every pair-act state and
    // being held refuse it.
    const Case cases[] = {
        {"idle", [](PirateModel&) {}, true},
        {"studying the map", [](PirateModel& m) { runUntil(m, PirateState::studyingMap); }, true},
        {"swagger", [](PirateModel& m) { runUntil(m, PirateState::swagger); }, true},
        {"flourish", [](PirateModel& m) { m.beginClickFlourish(); }, false},
        {"chasing", [](PirateModel& m) { m.beginChase(1); }, false},
        {"hat stolen", [](PirateModel& m) { m.beginHatTheftReaction(1); }, false},
        {"map stolen", [](PirateModel& m) { m.beginMapTheftReaction(1); }, false},
        {"sword tug", [](PirateModel& m) { m.beginSwordTug(1); }, false},
        {"celebrating", [](PirateModel& m) { m.beginChase(1); m.endPairInteraction(true); }, false},
        {"grabbed", [](PirateModel& m) { m.grab(); }, false},
    };
    for (const Case& c : cases) {
        auto model = pirate();
        c.setUp(model);
        // The state is kept so a refused click can be shown to change nothing.
        const PirateState before = model.state();
        EXPECT_EQ(model.beginClickFlourish(), c.accepted) << c.name;
        EXPECT_EQ(model.state(), c.accepted ? PirateState::flourish : before) << c.name;
    }
}

TEST(PirateModel, AReactionHoldsHimWithoutATimerAndRefusesTheClick) {
    auto held = pirate();
    runUntil(held, PirateState::swagger);
    // A reaction locks the pair, clears the waypoint, refuses the click and stops motion, and 10 s
    // of steps do not end it.
    held.beginHatTheftReaction(-1);
    EXPECT_TRUE(held.isPairInteractionLocked());
    EXPECT_FALSE(held.roamingTarget());
    EXPECT_FALSE(held.reactToClick());
    EXPECT_EQ(held.step(frame), (DesktopPoint{0, 0}));
    for (int i = 0; i < 600; ++i) held.step(frame);
    EXPECT_EQ(held.state(), PirateState::hatStolen) << "a reaction lasts until the coordinator's next call";
}

TEST(PirateModel, ASecondChaseRunsOnTheNewWayAndEveryChaseTurnsStandStillOff) {
    auto model = pirate(1);
    model.beginChase(1);
    EXPECT_TRUE(model.isPairInteractionLocked());
    EXPECT_EQ(model.state(), PirateState::chasing);
    EXPECT_TRUE(model.wantsGroundMotion());
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    // A chase runs at 62 points per second in the direction it was given.
    EXPECT_NEAR(model.step(0.05).x, 62 * 0.05, 1e-9);
    // A second chase reverses the run without leaving the chase.
    model.beginChase(-1);
    EXPECT_EQ(model.state(), PirateState::chasing);
    EXPECT_EQ(model.facing(), -1);
    EXPECT_NEAR(model.step(0.05).x, -62 * 0.05, 1e-9);
    model.hitHorizontalBoundary();
    EXPECT_EQ(model.facing(), 1);
    // Stand Still drops the chase to idle, and a later chase turns Stand Still back off.
    model.setStandStillEnabled(true);
    ASSERT_EQ(model.state(), PirateState::idle);
    model.beginChase(-1);
    EXPECT_FALSE(model.isStandStillEnabled());
    EXPECT_EQ(model.state(), PirateState::chasing);
}

TEST(PirateModel, StandStillEndsAChaseInIdleWithTheLockReleasedAndFreezesTheRoutine) {
    auto model = pirate();
    model.beginChase(1);
    // Stand Still releases the pair lock as it ends the chase.
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), PirateState::idle);
    EXPECT_FALSE(model.isPairInteractionLocked());
    // Under Stand Still, 10 s of idle never lead to the map.
    for (int i = 0; i < 600; ++i) model.step(frame);
    EXPECT_EQ(model.state(), PirateState::idle) << "idle never moves on to the map under Stand Still";

    auto walking = pirate();
    runUntil(walking, PirateState::swagger);
    walking.setStandStillEnabled(true);
    EXPECT_EQ(walking.state(), PirateState::idle);
    EXPECT_FALSE(walking.wantsGroundMotion());
}

TEST(PirateModel, ThePairActEndsInACelebrationOrFrustrationThatTimesOut) {
    auto model = pirate();
    // Each reaction turns him toward the side it is given.
    model.beginMapTheftReaction(-1);
    EXPECT_EQ(model.facing(), -1);
    model.beginChase(-1);
    // Ending the pair act with true celebrates for 1.4 s, and with false frustrates for 0.9 s,
    // before idle returns.
    model.endPairInteraction(true);
    EXPECT_FALSE(model.isPairInteractionLocked());
    ASSERT_EQ(model.state(), PirateState::celebrating);
    EXPECT_NEAR(secondsUntilChange(model), 1.4, 1.5 * frame);
    EXPECT_EQ(model.state(), PirateState::idle);
    model.beginSwordTug(1);
    model.endPairInteraction(false);
    ASSERT_EQ(model.state(), PirateState::frustrated);
    EXPECT_NEAR(secondsUntilChange(model), 0.9, 1.5 * frame);
}

TEST(PirateModel, ReactionsAreIgnoredWhileHeldFlyingOrLandingAndAGrabReleasesTheLock) {
    auto model = pirate(1);
    // A grab releases the pair lock, and chases are ignored while he is held.
    model.beginHatTheftReaction(1);
    model.grab();
    EXPECT_FALSE(model.isPairInteractionLocked());
    EXPECT_TRUE(model.isHeld());
    EXPECT_FALSE(model.presentation().landing);
    model.beginChase(-1);
    EXPECT_EQ(model.state(), PirateState::grabbed);
    // A throw to the left leaves him facing right, unlike the cat.
    model.release({-300, 100});
    EXPECT_TRUE(model.isAirborne());
    EXPECT_EQ(model.facing(), 1);
    // Reactions are ignored in flight.
    model.beginHatTheftReaction(-1);
    EXPECT_EQ(model.state(), PirateState::flying);
    EXPECT_EQ(model.facing(), 1);
    // Over 0.05 s the fall uses the velocity after gravity, (100 - 1700 × 0.05) × 0.05, and the
    // damped x.
    const DesktopPoint fall = model.step(0.05);
    EXPECT_NEAR(fall.y, (100 - 1700 * 0.05) * 0.05, 1e-9);
    EXPECT_NEAR(fall.x, -300 * std::pow(0.98, 0.05) * 0.05, 1e-9);
    // Landing zeroes his velocity, ignores the end of a pair act, and returns him to idle after
    // 0.4 s.
    model.land();
    ASSERT_EQ(model.state(), PirateState::landing);
    EXPECT_EQ(model.velocity(), (DesktopPoint{0, 0}));
    model.endPairInteraction(true);
    EXPECT_EQ(model.state(), PirateState::landing);
    EXPECT_NEAR(secondsUntilChange(model), 0.4, 1.5 * frame);
    EXPECT_EQ(model.state(), PirateState::idle);
}

TEST(PirateModel, AStrongContactThrowsHimAndAWeakOneDoesNothing) {
    auto model = pirate();
    // 15.9 is below the threshold; 16 during a chase throws him and releases the lock.
    model.applyContactImpulse({15.9, 0});
    EXPECT_EQ(model.state(), PirateState::idle);
    model.beginChase(1);
    model.applyContactImpulse({0, 16});
    EXPECT_EQ(model.state(), PirateState::flying);
    EXPECT_FALSE(model.isPairInteractionLocked());
    // In flight contacts are ignored, so the velocity stays at the throw's (0, 16).
    model.applyContactImpulse({0, 400});
    EXPECT_EQ(model.velocity(), (DesktopPoint{0, 16})) << "a flying pirate ignores contacts";
    model.land();
    // A second land while landing keeps the landing, and a magnet drop sets him flying.
    model.land();
    EXPECT_EQ(model.state(), PirateState::landing);
    model.dropFromMagnet();
    EXPECT_EQ(model.state(), PirateState::flying);
}

}  // namespace
}  // namespace glimmets

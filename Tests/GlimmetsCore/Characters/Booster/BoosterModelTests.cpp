/*
 * Tests the walking character model and its tuning values with GoogleTest. Each model is built
 * from default tuning and a coin function that returns a fixed number, and the coin decides the
 * first facing. The helpers step the model in 0.05 s slices and sum what each step returns, and
 * walking() runs a model through its idle wait so that it is already walking. The tests then drive
 * state changes through the model's public calls (boundary hits, grabs, releases, landings,
 * clicks, impulses and rides) and check the state, facing, velocity and clocks that follow.
 */
#include "Characters/Booster/BoosterModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace glimmets {
namespace {

// A coin of 0.9 gives facing +1 and 0.1 gives -1. TheCoinChoosesTheFirstFacing shows that 0.5 also
// faces right.
BoosterModel facingRight() { return BoosterModel({}, [] { return 0.9; }); }
BoosterModel facingLeft() { return BoosterModel({}, [] { return 0.1; }); }

// Steps in 0.05 s slices for the given time; returns the summed displacement.
DesktopPoint run(BoosterModel& model, double seconds) {
    DesktopPoint total{};
    // The 1e-9 margin keeps rounding in the summed t from adding an extra slice. So 1.55 s runs
    // exactly 31 slices, 1.6 s runs 32 and 0.15 s runs 3.
    for (double t = 0; t + 1e-9 < seconds; t += 0.05) {
        const DesktopPoint d = model.step(0.05);
        total.x += d.x;
        total.y += d.y;
    }
    return total;
}

// 32 slices reach the default 1.6 s idle time. The test below shows that the model is still idle
// after 31 slices and walking after the 32nd, so the result is walking with a fresh walk clock.
BoosterModel walking(double coin) {
    BoosterModel model({}, [coin] { return coin; });
    run(model, 1.6);
    return model;
}

// The arguments run in this order: gravity, walk speed, idle, landing, air drag per second, blink,
// walk frame and edge rest. Only the walk frame and edge rest durations are raised to at least
// 0.01, so a zero idle time stays zero.
TEST(BoosterTuning, StoresEveryValueButFloorsTheTwoClocks) {
    const BoosterTuning kept(-1000, 30, 2, 0.5, 0.1, 0.3, 0.2, 60);
    EXPECT_EQ(kept.gravity, -1000);
    EXPECT_EQ(kept.walkSpeed, 30);
    EXPECT_EQ(kept.idleDuration, 2);
    EXPECT_EQ(kept.landingDuration, 0.5);
    EXPECT_EQ(kept.airDragPerSecond, 0.1);
    EXPECT_EQ(kept.blinkDuration, 0.3);
    EXPECT_EQ(kept.walkFrameDuration, 0.2);
    EXPECT_EQ(kept.edgeChillDuration, 60);
    const BoosterTuning floored(-1700, 42, 0, 0, 0, 0, 0, -5);
    EXPECT_EQ(floored.walkFrameDuration, 0.01);
    EXPECT_EQ(floored.edgeChillDuration, 0.01);
    EXPECT_EQ(floored.idleDuration, 0);
    // Later tests rely on these defaults: 42 points/s walking, a 1.6 s idle, a 0.12 s walk frame,
    // a 180 s edge rest, a 0.32 s landing and a 0.4 s blink.
    EXPECT_EQ(BoosterTuning(), BoosterTuning(-1700, 42, 1.6, 0.32, 0.02, 0.4, 0.12, 180));
}

TEST(BoosterModel, TheCoinChoosesTheFirstFacing) {
    EXPECT_EQ(facingRight().facing(), 1);
    EXPECT_EQ(facingLeft().facing(), -1);
    EXPECT_EQ(BoosterModel({}, [] { return 0.5; }).facing(), 1);
    const BoosterModel model = facingRight();
    EXPECT_EQ(model.state(), BoosterState::idle);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
}

TEST(BoosterModel, IdlesThenWalksWithoutEndAtHisSpeed) {
    BoosterModel model = facingLeft();
    // 1.55 s is 31 slices, one short of the 1.6 s idle time.
    run(model, 1.55);
    EXPECT_EQ(model.state(), BoosterState::idle);
    model.step(0.05);
    EXPECT_EQ(model.state(), BoosterState::walking);
    EXPECT_TRUE(model.wantsGroundMotion());
    const DesktopPoint moved = run(model, 600);
    EXPECT_EQ(model.state(), BoosterState::walking);
    // 600 s at 42 points/s to the left is -25200. The margin allows for rounding over 12000 summed
    // steps.
    EXPECT_NEAR(moved.x, -42 * 600, 1e-6);
    EXPECT_EQ(moved.y, 0);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
}

TEST(BoosterModel, StepsAreClampedAndAZeroStepChangesNothing) {
    BoosterModel model = walking(0.9);
    // A zero or negative step returns no movement. A 1 s step is clamped to 0.05 s, which gives
    // 0.05 × 42 = 2.1 points.
    EXPECT_EQ(model.step(0), (DesktopPoint{0, 0}));
    EXPECT_EQ(model.step(-1), (DesktopPoint{0, 0}));
    EXPECT_NEAR(model.step(1).x, 0.05 * 42, 1e-9);
}

// With 0.12 s frames, 0.15 s gives frame 1 and 0.75 s gives frame 6, which wraps to 0 over six
// frames. Once he stands still the frame reads 0.
TEST(BoosterModel, WalkFrameCountsSixFramesOnlyWhileWalking) {
    BoosterModel model = walking(0.9);
    EXPECT_EQ(model.walkFrame(), 0);
    model.step(0.05);
    model.step(0.05);
    model.step(0.05);  // 0.15 s
    EXPECT_EQ(model.walkFrame(), 1);
    run(model, 0.6);  // 0.75 s: frame 6 wraps to 0
    EXPECT_EQ(model.walkFrame(), 0);
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.walkFrame(), 0);
}

TEST(BoosterModel, RestsAtTheEdgeHeWalkedIntoFacingAwayThenWalksOff) {
    struct Case {
        double coin;
        GlimmetEdgeSide side;
    };
    // Each case walks toward the side its coin faces, so the boundary he hits is on that side.
    for (const Case c : {Case{0.9, GlimmetEdgeSide::right}, Case{0.1, GlimmetEdgeSide::left}}) {
        BoosterModel model = walking(c.coin);
        const double before = model.facing();
        model.hitHorizontalBoundary();
        EXPECT_EQ(model.state(), BoosterState::edgeChill);
        EXPECT_EQ(model.chosenEdgeChill(), c.side);
        EXPECT_EQ(model.facing(), -before);
        EXPECT_FALSE(model.wantsGroundMotion());
        // 179.9 s of rest (3598 slices) stays short of the 180 s default and moves nothing. The
        // next three slices pass 180 s and he walks again.
        EXPECT_EQ(run(model, 179.9), (DesktopPoint{0, 0}));
        EXPECT_EQ(model.state(), BoosterState::edgeChill);
        run(model, 0.15);
        EXPECT_EQ(model.state(), BoosterState::walking);
        EXPECT_FALSE(model.chosenEdgeChill());
        EXPECT_LE(model.walkElapsed(), 0.1) << "the walk clock starts afresh";
        // Facing was flipped when the rest began, so his first step has the opposite sign to his
        // walk into the edge.
        EXPECT_LT(model.step(0.05).x * before, 0) << "walks away from the edge";
    }
}

TEST(BoosterModel, TheEdgeIsIgnoredOffFootAndBouncesAFlight) {
    BoosterModel idle = facingRight();
    idle.hitHorizontalBoundary();
    EXPECT_EQ(idle.state(), BoosterState::idle);
    EXPECT_EQ(idle.facing(), 1);

    BoosterModel flying = facingRight();
    flying.release({200, 100});
    flying.hitHorizontalBoundary();
    EXPECT_NEAR(flying.velocity().x, -60, 1e-9);
    EXPECT_EQ(flying.facing(), -1);
    EXPECT_EQ(flying.state(), BoosterState::flying);
}

TEST(BoosterModel, AClickBlinkKeepsHimWalkingAndASecondIsRefused) {
    BoosterModel model = walking(0.9);
    EXPECT_TRUE(model.beginClickBlink());
    EXPECT_TRUE(model.isBlinking());
    EXPECT_FALSE(model.beginClickBlink());
    EXPECT_GT(model.step(0.05).x, 0);
    // The blink lasts 0.4 s. At 0.35 s it is still on, and at 0.45 s it is over, and a new one may
    // start.
    run(model, 0.3);
    EXPECT_TRUE(model.isBlinking());
    run(model, 0.1);
    EXPECT_FALSE(model.isBlinking());
    EXPECT_EQ(model.state(), BoosterState::walking);
    EXPECT_TRUE(model.beginClickBlink());

    BoosterModel standing = facingRight();
    EXPECT_TRUE(standing.beginClickBlink());
    // A blink alone is enough to make a standing model report active.
    EXPECT_EQ(standing.simulationActivityClass(), GlimmetActivityClass::active);
}

TEST(BoosterModel, ClicksAreRefusedWhileGrabbedFlyingLandingOrControlled) {
    // The setups leave the model held, flying, landing or controlled. release({}) still makes him
    // airborne, which lets land() take effect.
    const std::vector<void (*)(BoosterModel&)> setups{
        [](BoosterModel& m) { m.grab(); },
        [](BoosterModel& m) { m.release({10, 10}); },
        [](BoosterModel& m) {
            m.release({});
            m.land();
        },
        [](BoosterModel& m) { m.enterInteractionControlled(); },
    };
    for (const auto& setup : setups) {
        BoosterModel model = facingRight();
        setup(model);
        // The state is streamed as an int so that a failure names the case.
        EXPECT_FALSE(model.beginClickBlink()) << static_cast<int>(model.state());
        EXPECT_FALSE(model.isBlinking());
        EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    }
}

// Standing still during an edge rest drops him to idle with no edge and a zeroed rest clock. After
// stand-still is turned off, he still needs a full 1.6 s of idle before he walks: 31 slices leave
// him idle and the 32nd starts the walk.
TEST(BoosterModel, StandStillDuringARestStandsHimIdleAndForgetsTheEdge) {
    BoosterModel model = walking(0.9);
    model.hitHorizontalBoundary();
    run(model, 10);
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), BoosterState::idle);
    EXPECT_FALSE(model.chosenEdgeChill());
    EXPECT_EQ(model.edgeChillElapsed(), 0);
    run(model, 5);
    EXPECT_EQ(model.state(), BoosterState::idle);
    model.setStandStillEnabled(false);
    run(model, 1.55);
    EXPECT_EQ(model.state(), BoosterState::idle);
    model.step(0.05);
    EXPECT_EQ(model.state(), BoosterState::walking);
}

// Choosing an edge overrides stand-still, sets him walking toward that edge, and at the boundary
// keeps the choice while he rests facing away. Choosing none stands him idle. A flying model
// ignores the choice.
TEST(BoosterModel, ChoosingAnEdgeSendsHimThereAndNoneStandsHimStill) {
    BoosterModel model = facingRight();
    model.setStandStillEnabled(true);
    model.setEdgeChill(GlimmetEdgeSide::left);
    EXPECT_FALSE(model.isStandStillEnabled());
    EXPECT_EQ(model.state(), BoosterState::walking);
    EXPECT_EQ(model.facing(), -1);
    EXPECT_EQ(model.chosenEdgeChill(), GlimmetEdgeSide::left);
    EXPECT_LT(model.step(0.05).x, 0);
    model.hitHorizontalBoundary();
    EXPECT_EQ(model.state(), BoosterState::edgeChill);
    EXPECT_EQ(model.chosenEdgeChill(), GlimmetEdgeSide::left);
    EXPECT_EQ(model.facing(), 1);

    model.setEdgeChill(std::nullopt);
    EXPECT_EQ(model.state(), BoosterState::idle);
    EXPECT_FALSE(model.chosenEdgeChill());

    BoosterModel flying = facingRight();
    flying.release({5, 5});
    flying.setEdgeChill(GlimmetEdgeSide::right);
    EXPECT_EQ(flying.state(), BoosterState::flying);
}

TEST(BoosterModel, AWeakBumpIsIgnoredAndAStrongOneThrowsHim) {
    BoosterModel model = walking(0.9);
    // A bump of about 14.1 points/s is below the launch threshold, and 16 points/s is above it.
    // The new facing follows the sign of the impulse's horizontal part.
    model.applyContactImpulse({10, 10});  // 14.1 pt/s
    EXPECT_EQ(model.state(), BoosterState::walking);
    model.applyContactImpulse({-16, 0});
    EXPECT_EQ(model.state(), BoosterState::flying);
    EXPECT_EQ(model.facing(), -1);
    // Once airborne, any impulse replaces the velocity outright.
    model.applyContactImpulse({3, 4});
    EXPECT_EQ(model.velocity(), (DesktopPoint{3, 4}));

    BoosterModel riding = facingRight();
    // A controlled model ignores impulses however strong.
    riding.enterInteractionControlled();
    riding.applyContactImpulse({500, 500});
    EXPECT_EQ(riding.state(), BoosterState::controlled);
}

// One 0.05 s slice changes the vertical speed by -1700 × 0.05 = -85. The horizontal speed is
// multiplied by 0.98 raised to the step time, and the step moves him by the updated velocity.
TEST(BoosterModel, FlightFallsWithDragAndLandsIntoIdle) {
    BoosterModel model = facingRight();
    model.release({100, 0});
    const DesktopPoint d = model.step(0.05);
    EXPECT_NEAR(model.velocity().y, -85, 1e-9);
    EXPECT_NEAR(model.velocity().x, 100 * std::pow(0.98, 0.05), 1e-9);
    EXPECT_NEAR(d.y, 0.05 * -85, 1e-9);
    // Hitting the ceiling leaves a downward speed as it is.
    model.hitCeiling();
    EXPECT_NEAR(model.velocity().y, -85, 1e-9) << "a downward speed stays";
    model.land();
    EXPECT_EQ(model.state(), BoosterState::landing);
    EXPECT_EQ(model.velocity(), (DesktopPoint{0, 0}));
    EXPECT_TRUE(model.presentation().landing);
    // 0.35 s (7 slices) passes the 0.32 s landing time and returns him to idle.
    run(model, 0.35);
    EXPECT_EQ(model.state(), BoosterState::idle);
}

// Entering the ride saves the flight velocity as the suspended velocity and holds him still.
// Leaving it leaves him idle at rest whatever velocity is passed, and clears the saved value.
TEST(BoosterModel, LeavingTheRideAlwaysLeavesHimStandingAtRest) {
    BoosterModel model = facingRight();
    model.release({300, 200});
    model.enterInteractionControlled();
    EXPECT_TRUE(model.isInteractionControlled());
    EXPECT_EQ(model.suspendedVelocity(), (DesktopPoint{300, 200}));
    EXPECT_EQ(model.velocity(), (DesktopPoint{0, 0}));
    EXPECT_EQ(run(model, 1), (DesktopPoint{0, 0}));
    model.exitInteractionControlled(DesktopPoint{-400, 50});
    EXPECT_EQ(model.state(), BoosterState::idle);
    EXPECT_EQ(model.velocity(), (DesktopPoint{0, 0}));
    EXPECT_EQ(model.suspendedVelocity(), (DesktopPoint{0, 0}));
}

TEST(BoosterModel, GrabClearsClocksEdgeAndBlink) {
    BoosterModel model = walking(0.9);
    model.hitHorizontalBoundary();
    model.grab();
    EXPECT_TRUE(model.isHeld());
    EXPECT_FALSE(model.chosenEdgeChill());
    EXPECT_FALSE(model.presentation().landing);
    EXPECT_EQ(model.walkElapsed(), 0);
    // faceToward follows the sign of its argument, and a zero keeps the current facing.
    model.faceToward(-3);
    EXPECT_EQ(model.facing(), -1);
    model.faceToward(0);
    EXPECT_EQ(model.facing(), -1);
    // A release with no horizontal speed keeps the facing set while he was held.
    model.release({0, 0});
    EXPECT_EQ(model.facing(), -1);
    EXPECT_TRUE(model.isAirborne());
}

// A directed walk turns an edge rest back into walking and clears the chosen edge, but a held
// model stays grabbed.
TEST(BoosterModel, ADirectedWalkStartsFromFootAndForgetsTheEdge) {
    BoosterModel model = walking(0.9);
    model.hitHorizontalBoundary();
    model.setStandStillEnabled(false);
    model.beginDirectedWalk();
    EXPECT_EQ(model.state(), BoosterState::walking);
    EXPECT_FALSE(model.chosenEdgeChill());
    BoosterModel held = facingRight();
    held.grab();
    held.beginDirectedWalk();
    EXPECT_EQ(held.state(), BoosterState::grabbed);
}

}  // namespace
}  // namespace glimmets

// The Ball's bounces, rest, knocks and the take-over by a joint act.

#include "Characters/Ball/BallModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

// Releases a fresh ball with the given velocity, which leaves it airborne.
BallModel flying(DesktopPoint velocity) {
    BallModel ball;
    ball.release(velocity);
    return ball;
}

// A floor impact bounces with 0.62 of its speed, so 500 gives 310 and 110 gives 68.2; at 109.9 the
// ball comes to rest with vy 0. Impacts are given as negative vy because the ball is falling.
TEST(BallModel, AFloorImpactAt110BouncesAt682OneAt1099Rests) {
    struct Case {
        double impact;
        BallState after;
        double vy;
    };
    const std::vector<Case> cases{{500, BallState::airborne, 310}, {110, BallState::airborne, 68.2}, {109.9, BallState::idle, 0}};
    for (const Case& c : cases) {
        BallModel ball = flying({40, -c.impact});
        ball.land();
        EXPECT_EQ(ball.state(), c.after) << c.impact;
        EXPECT_NEAR(ball.velocity().y, c.vy, 1e-9);
        EXPECT_EQ(ball.velocity().x, 40) << "the sideways speed is left alone";
    }
    BallModel resting = flying({40, -50});
    resting.land();
    // A resting ball returns no motion from step and reports idle activity.
    EXPECT_EQ(resting.step(0.05), (DesktopPoint{})) << "at rest it no longer moves";
    EXPECT_EQ(resting.simulationActivityClass(), GlimmetActivityClass::idle);
}

// A side keeps 0.55 of vx with the sign reversed (200 → -110), and the ceiling keeps 0.38 of an
// upward vy (300 → -114). A second ceiling hit while moving down changes nothing, and a grabbed
// ball ignores walls and the floor.
TEST(BallModel, SidesKeep055CeilingKeeps038AndOnlyInFlight) {
    BallModel ball = flying({200, 300});
    ball.hitHorizontalBoundary();
    EXPECT_NEAR(ball.velocity().x, -110, 1e-9);
    ball.hitCeiling();
    EXPECT_NEAR(ball.velocity().y, -114, 1e-9);
    ball.hitCeiling();
    EXPECT_NEAR(ball.velocity().y, -114, 1e-9) << "moving down: unchanged";
    BallModel held;
    held.grab();
    held.hitHorizontalBoundary();
    held.land();
    EXPECT_EQ(held.state(), BallState::grabbed);
}

// A 0.2 s step counts as 0.05 s: vy becomes 0 - 1700 × 0.05 = -85 before the move, so the ball
// moves -85 × 0.05 = -4.25, and vx is scaled by 0.985^0.05.
TEST(BallModel, FlightFallsAndDragsSidewaysAndAStepCountsAtMostFiftyMilliseconds) {
    BallModel ball = flying({100, 0});
    const DesktopPoint moved = ball.step(0.2);
    EXPECT_NEAR(ball.velocity().y, -85, 1e-9);
    EXPECT_NEAR(ball.velocity().x, 100 * std::pow(0.985, 0.05), 1e-9);
    EXPECT_NEAR(moved.y, -85 * 0.05, 1e-9);
    EXPECT_EQ(ball.step(0), (DesktopPoint{}));
    EXPECT_EQ(flying({5000, 0}).velocity().x, 5000) << "no cap on a throw";
}

// A knock of 15.9 leaves the ball idle and 16 launches it; in flight a knock replaces the
// velocity; a controlled ball keeps a zero velocity and stays controlled.
TEST(BallModel, KnocksLaunchFrom16ReplaceInFlightAndNeverReachAControlledBall) {
    BallModel ball;
    ball.applyContactImpulse({15.9, 0});
    EXPECT_EQ(ball.state(), BallState::idle);
    ball.applyContactImpulse({16, 0});
    EXPECT_EQ(ball.state(), BallState::airborne);
    ball.applyContactImpulse({1, 2});
    EXPECT_EQ(ball.velocity(), (DesktopPoint{1, 2}));
    ball.enterInteractionControlled();
    ball.applyContactImpulse({300, 0});
    EXPECT_EQ(ball.velocity(), (DesktopPoint{}));
    EXPECT_EQ(ball.state(), BallState::controlled);
}

// Entering control parks the flight velocity in suspendedVelocity. Leaving with no velocity
// resumes it, unless its speed is too small: (0.3, 0.4) has speed 0.5, so the ball rests at zero.
TEST(BallModel, ControlParksTheVelocityAndExitResumesItOrRests) {
    BallModel ball = flying({300, 100});
    ball.enterInteractionControlled();
    EXPECT_TRUE(ball.isInteractionControlled());
    EXPECT_EQ(ball.suspendedVelocity(), (DesktopPoint{300, 100}));
    ball.exitInteractionControlled(std::nullopt);
    EXPECT_EQ(ball.state(), BallState::airborne);
    EXPECT_EQ(ball.velocity(), (DesktopPoint{300, 100}));

    BallModel slow = flying({0.3, 0.4});
    slow.enterInteractionControlled();
    slow.exitInteractionControlled(std::nullopt);
    EXPECT_EQ(slow.state(), BallState::idle) << "0.5 pt/s";
    EXPECT_EQ(slow.velocity(), (DesktopPoint{}));

    // A grabbed ball parks zero; leaving control with a given velocity launches it with exactly
    // that velocity and clears the parked one.
    BallModel held;
    held.grab();
    held.enterInteractionControlled();
    EXPECT_EQ(held.suspendedVelocity(), (DesktopPoint{}));
    held.exitInteractionControlled(DesktopPoint{747.8, 336.5});
    EXPECT_EQ(held.state(), BallState::airborne);
    EXPECT_EQ(held.velocity(), (DesktopPoint{747.8, 336.5}));
    EXPECT_EQ(held.suspendedVelocity(), (DesktopPoint{}));
}

}  // namespace
}  // namespace glimmets

// The Balloon's rise, its bob and settling at the top edge, the kick off the floor and its release.

#include "Characters/Balloon/BalloonModel.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

// A new balloon rises at vy 40 and reaches 180 in about 1/3 s, which works out to about (180 - 40)
// × 3 = 420 points per second squared; after that vy stays capped at 180.
TEST(BalloonModel, IsBornRisingAndReachesItsTopSpeedAfterAThirdOfASecond) {
    BalloonModel balloon;
    EXPECT_EQ(balloon.state(), BalloonState::rising);
    EXPECT_EQ(balloon.velocity(), (DesktopPoint{0, 40}));
    EXPECT_TRUE(balloon.isAirborne());
    EXPECT_EQ(balloon.simulationActivityClass(), GlimmetActivityClass::realtime);
    double elapsed = 0;
    while (balloon.velocity().y < 180 && elapsed < 1) {
        balloon.step(0.01);
        elapsed += 0.01;
    }
    EXPECT_NEAR(elapsed, 1.0 / 3, 0.01);
    balloon.step(0.05);
    EXPECT_EQ(balloon.velocity().y, 180) << "capped";
    // The 0.2 s step counts as 0.05 s, so it moves 180 × 0.05 = 9.
    const DesktopPoint moved = balloon.step(0.2);
    EXPECT_NEAR(moved.y, 180 * 0.05, 1e-9);
}

// At the top, a vy above 50 bobs back down at -0.22 of itself (200 → -44, 50.1 → -11.022) and
// keeps vx 30. A vy at or below 50, even a negative one, settles idle with vx halved to 15 and vy
// 0.
TEST(BalloonModel, AtTheTopAFastBalloonBobsDownASlowOneSettlesWithHalfItsSidewaysSpeed) {
    struct Case {
        double vy;
        BalloonState after;
        DesktopPoint velocity;
    };
    const std::vector<Case> cases{
        {200, BalloonState::rising, {30, -44}},
        {180, BalloonState::rising, {30, -39.6}},
        {50.1, BalloonState::rising, {30, -11.022}},
        {50, BalloonState::idle, {15, 0}},
        {-20, BalloonState::idle, {15, 0}},
    };
    for (const Case& c : cases) {
        BalloonModel balloon;
        balloon.startRising({30, c.vy});
        balloon.hitCeiling();
        EXPECT_EQ(balloon.state(), c.after) << c.vy;
        EXPECT_NEAR(balloon.velocity().x, c.velocity.x, 1e-9);
        EXPECT_NEAR(balloon.velocity().y, c.velocity.y, 1e-9);
    }
    // A settled balloon returns no motion and reports idle activity.
    BalloonModel settled;
    settled.startRising({0, 10});
    settled.hitCeiling();
    EXPECT_EQ(settled.step(0.05), (DesktopPoint{}));
    EXPECT_EQ(settled.simulationActivityClass(), GlimmetActivityClass::idle);
}

// Landing while falling kicks the balloon up at no less than 90: falls at 100 and at 0 both give
// 90, while a fall at 400 gives 180. The grab first puts it in a state from which startRising
// takes the given velocity.
TEST(BalloonModel, TheFloorKicksItUpAtLeastAt90) {
    struct Case {
        double falling;
        double rise;
    };
    for (const Case& c : {Case{100, 90}, Case{400, 180}, Case{0, 90}}) {
        BalloonModel balloon;
        balloon.grab();
        balloon.startRising({0, -c.falling});
        balloon.land();
        EXPECT_EQ(balloon.state(), BalloonState::rising);
        EXPECT_NEAR(balloon.velocity().y, c.rise, 1e-9) << c.falling;
    }
}

// A grabbed balloon does not move. Any release sends it rising with the velocity unchanged, even a
// downward one. A side wall keeps 0.35 of vx with the sign reversed (900 → -315).
TEST(BalloonModel, GrabStopsItAndEveryLetGoSendsItRising) {
    BalloonModel balloon;
    balloon.grab();
    EXPECT_EQ(balloon.state(), BalloonState::grabbed);
    EXPECT_FALSE(balloon.isHeld());
    EXPECT_EQ(balloon.step(0.05), (DesktopPoint{}));
    balloon.release({900, -20});
    EXPECT_EQ(balloon.state(), BalloonState::rising);
    EXPECT_EQ(balloon.velocity(), (DesktopPoint{900, -20})) << "no cap";
    balloon.hitHorizontalBoundary();
    EXPECT_NEAR(balloon.velocity().x, -315, 1e-9);
    balloon.grab();
    // A knock of 15.9 leaves it grabbed, while (0, -16), with magnitude 16, sets it rising; while
    // rising, a knock replaces the velocity.
    balloon.applyContactImpulse({15.9, 0});
    EXPECT_EQ(balloon.state(), BalloonState::grabbed);
    balloon.applyContactImpulse({0, -16});
    EXPECT_EQ(balloon.state(), BalloonState::rising);
    balloon.applyContactImpulse({1, 1});
    EXPECT_EQ(balloon.velocity(), (DesktopPoint{1, 1})) << "rising: replaced";
    balloon.grab();
    // Dropping from the magnet sets it rising from a standstill.
    balloon.dropFromMagnet();
    EXPECT_EQ(balloon.velocity(), (DesktopPoint{}));
    EXPECT_EQ(balloon.state(), BalloonState::rising);
    // startRising works through the GlimmetBalloonForm interface, even on a grabbed balloon, and
    // the presentation stays the default.
    GlimmetBalloonForm& form = balloon;
    balloon.grab();
    form.startRising({0, 55});
    EXPECT_EQ(balloon.velocity(), (DesktopPoint{0, 55}));
    EXPECT_EQ(balloon.presentation(), (GlimmetPresentation{}));
}

}  // namespace
}  // namespace glimmets

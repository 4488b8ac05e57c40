// Sticky the frog: it stays put and sticks to whatever stops its flight.

#include "Characters/SurfaceCreatures/StickyModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

TEST(StickyModel, ANewFrogStaysWhereItIsAndFeelsNoGravity) {
    StickyModel frog;
    EXPECT_EQ(frog.state(), StickyState::idle);
    // A hundred 0.05 s steps, 5 s in all, return no displacement, so an idle frog is not pulled
    // down.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(frog.step(0.05), (DesktopPoint{}));
    EXPECT_FALSE(frog.isAirborne());
    EXPECT_FALSE(frog.wantsGroundMotion());
    EXPECT_EQ(frog.simulationActivityClass(), GlimmetActivityClass::idle);
    EXPECT_EQ(frog.presentation(), GlimmetPresentation{});
}

TEST(StickyModel, ItFliesUnderGravityAndDrag) {
    StickyModel frog;
    frog.release({300, 200});
    EXPECT_EQ(frog.simulationActivityClass(), GlimmetActivityClass::realtime);
    const DesktopPoint moved = frog.step(0.05);
    // Drag scales horizontal speed by 0.98 raised to the step length, and gravity takes 1700 times
    // 0.05 = 85 off the vertical speed. The move uses the new velocity: 0.05 times 115 = 5.75.
    const double dx = 300 * std::pow(0.98, 0.05);
    EXPECT_NEAR(frog.velocity().x, dx, 1e-9);
    EXPECT_NEAR(frog.velocity().y, 200 - 85, 1e-9);
    EXPECT_NEAR(moved.x, 0.05 * dx, 1e-9);
    EXPECT_NEAR(moved.y, 0.05 * 115, 1e-9);
    // Another 85 comes off the vertical speed, leaving 30.
    frog.step(0.3);
    EXPECT_NEAR(frog.velocity().y, 200 - 170, 1e-9) << "a 0.3 s step counts 0.05 s";
    const DesktopPoint before = frog.velocity();
    EXPECT_EQ(frog.step(0), (DesktopPoint{}));
    EXPECT_EQ(frog.step(-1), (DesktopPoint{}));
    EXPECT_EQ(frog.velocity(), before);
}

TEST(StickyModel, ASideTheCeilingOrTheFloorStopsItDeadForGood) {
    // Each of the three stop calls is tried on a fresh frog mid-flight through a member function
    // pointer. Every one ends in idle with zero velocity, and 3 s of later steps show no drift.
    void (StickyModel::*hits[])() = {&StickyModel::hitHorizontalBoundary, &StickyModel::hitCeiling, &StickyModel::land};
    for (auto hit : hits) {
        StickyModel frog;
        frog.release({700, 400});
        frog.step(0.02);
        (frog.*hit)();
        EXPECT_EQ(frog.state(), StickyState::idle);
        EXPECT_EQ(frog.velocity(), (DesktopPoint{}));
        DesktopPoint drift;
        for (int i = 0; i < 60; ++i) drift += frog.step(0.05);
        EXPECT_EQ(drift, (DesktopPoint{})) << "it never slides down from where it hit";
    }
}

TEST(StickyModel, AKnockOf16PointsPerSecondTearsItOff) {
    StickyModel frog;
    // The launch test uses the knock's size: 15.9 leaves it idle, while 16 pointing down launches
    // it with exactly that velocity.
    frog.applyContactImpulse({0, 15.9});
    EXPECT_EQ(frog.state(), StickyState::idle);
    frog.applyContactImpulse({0, -16});
    EXPECT_EQ(frog.state(), StickyState::flying);
    EXPECT_EQ(frog.velocity(), (DesktopPoint{0, -16}));
    frog.applyContactImpulse({1, 1});
    EXPECT_EQ(frog.velocity(), (DesktopPoint{1, 1})) << "in flight every knock becomes its velocity";

    StickyModel held;
    // A held frog ignores knocks and does not move when stepped.
    held.grab();
    held.applyContactImpulse({5, 0});
    EXPECT_EQ(held.state(), StickyState::grabbed);
    EXPECT_EQ(held.step(0.05), (DesktopPoint{}));
}

TEST(StickyModel, AMagnetDropOrALostSupportFallsFromRest) {
    for (bool magnet : {true, false}) {
        StickyModel frog;
        // Both ways out of a grab start a flight from zero velocity, and the first step already
        // moves it down.
        frog.grab();
        if (magnet) {
            frog.dropFromMagnet();
        } else {
            frog.leaveSupport();
        }
        EXPECT_EQ(frog.state(), StickyState::flying);
        EXPECT_EQ(frog.velocity(), (DesktopPoint{}));
        EXPECT_LT(frog.step(0.05).y, 0);
    }
}

}  // namespace
}  // namespace glimmets

// The Raridoz Ova kart's model: its states, pushes, throws, side hits, landing and clamped steps.

#include "Characters/RezorErarovud/RaridozOvaModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glimmets {
namespace {

using S = RaridozOvaState;

// Releasing a fresh kart at the given velocity puts it straight into flight.
RaridozOvaModel flyingKart(DesktopPoint velocity) {
    RaridozOvaModel kart;
    kart.release(velocity);
    return kart;
}

TEST(RaridozOvaModel, AFreshKartIsParkedFacingLeftAndIdle) {
    const RaridozOvaModel kart;
    EXPECT_EQ(kart.state(), S::idle);
    EXPECT_EQ(kart.facing(), -1);
    EXPECT_FALSE(kart.isCarryingPassenger());
    EXPECT_FALSE(kart.showsRideComposite());
    EXPECT_EQ(kart.simulationActivityClass(), GlimmetActivityClass::idle);
    EXPECT_EQ(kart.presentation(), (GlimmetPresentation{false, true, 1}));
    EXPECT_FALSE(kart.wantsGroundMotion());
    EXPECT_FALSE(kart.isAirborne());
    // The first two values match the gravity and landing duration checked in later tests.
    EXPECT_EQ(kart.tuning(), (RaridozOvaTuning{-1700, 0.32, 0.02}));
}

TEST(RaridozOvaModel, StatesReportFlagsPresentationAndActivity) {
    struct Case {
        S state;
        bool airborne, held, landing;
        double progress;
    };
    // A grabbed kart is held with landing progress 0, a flying one is airborne, and a landing one
    // shows progress 1. Every one of these states runs in realtime.
    for (const Case& c : {Case{S::grabbed, false, true, false, 0}, Case{S::flying, true, false, false, 0},
                          Case{S::landing, false, false, true, 1}}) {
        RaridozOvaModel kart;
        kart.grab();
        // Every case starts from a grab, so the release and landing happen in their usual order.
        if (c.state != S::grabbed) kart.release({10, 0});
        if (c.state == S::landing) kart.land();
        ASSERT_EQ(kart.state(), c.state);
        EXPECT_EQ(kart.isAirborne(), c.airborne);
        EXPECT_EQ(kart.isHeld(), c.held);
        EXPECT_EQ(kart.presentation(), (GlimmetPresentation{false, c.landing, c.progress}));
        EXPECT_EQ(kart.simulationActivityClass(), GlimmetActivityClass::realtime);
    }
    RaridozOvaModel carrying;
    // A parked kart stays realtime while it carries a passenger.
    carrying.beginCarrying();
    EXPECT_EQ(carrying.simulationActivityClass(), GlimmetActivityClass::realtime) << "a passenger keeps it awake";
}

TEST(RaridozOvaModel, APushLaunchesAParkedKartOnlyFromSixteenPointsPerSecond) {
    RaridozOvaModel kart;
    kart.faceToward(1);
    // A push of length 15.9 is under 16, so the kart stays parked with zero velocity and its
    // facing unchanged.
    kart.applyContactImpulse({-15.9, 0});
    EXPECT_EQ(kart.state(), S::idle);
    EXPECT_EQ(kart.facing(), 1);
    EXPECT_EQ(kart.velocity(), (DesktopPoint{}));

    // At 16 the push is taken as the velocity, and the facing follows its x sign.
    kart.applyContactImpulse({-16, 0});
    EXPECT_EQ(kart.state(), S::flying);
    EXPECT_EQ(kart.velocity(), (DesktopPoint{-16, 0}));
    EXPECT_EQ(kart.facing(), -1);

    // A diagonal push counts by its length.
    RaridozOvaModel other;
    // The length of {12, 12} is about 16.97, which reaches the threshold.
    other.applyContactImpulse({12, 12});
    EXPECT_EQ(other.state(), S::flying);
    EXPECT_EQ(other.facing(), 1);
}

TEST(RaridozOvaModel, InFlightAnyPushReplacesTheVelocity) {
    RaridozOvaModel kart = flyingKart({300, 200});
    // Even a tiny push replaces a flying kart's whole velocity.
    kart.applyContactImpulse({-5, 1});
    EXPECT_EQ(kart.velocity(), (DesktopPoint{-5, 1}));
    EXPECT_EQ(kart.state(), S::flying);
}

TEST(RaridozOvaModel, ACarryingKartIgnoresEveryPushButStillFliesWhenThrown) {
    RaridozOvaModel kart = flyingKart({300, 200});
    // Carrying parks a flying kart: idle with zero velocity.
    kart.beginCarrying();
    EXPECT_EQ(kart.state(), S::idle);
    EXPECT_EQ(kart.velocity(), (DesktopPoint{}));
    EXPECT_TRUE(kart.showsRideComposite());
    kart.applyContactImpulse({500, 0});
    EXPECT_EQ(kart.state(), S::idle);
    // A throw still launches a carrying kart, while pushes stay ignored in flight.
    kart.release({-200, 100});
    EXPECT_EQ(kart.state(), S::flying);
    kart.applyContactImpulse({500, 0});
    EXPECT_EQ(kart.velocity(), (DesktopPoint{-200, 100}));
    kart.endCarrying();
    EXPECT_FALSE(kart.isCarryingPassenger());
    EXPECT_EQ(kart.state(), S::flying) << "ending the ride changes nothing else";
}

TEST(RaridozOvaModel, AThrowTurnsTowardItsHorizontalSpeedAndAZeroOneKeepsTheFacing) {
    RaridozOvaModel kart;
    kart.release({40, 10});
    EXPECT_EQ(kart.facing(), 1);
    // A throw with zero x keeps the previous facing but still takes the whole velocity.
    kart.release({0, 300});
    EXPECT_EQ(kart.facing(), 1);
    EXPECT_EQ(kart.velocity(), (DesktopPoint{0, 300}));
    kart.faceToward(0);
    EXPECT_EQ(kart.facing(), 1);
    kart.faceToward(-0.5);
    EXPECT_EQ(kart.facing(), -1);
}

TEST(RaridozOvaModel, ASideHitBouncesBackAtThreeTenthsOnlyInFlight) {
    RaridozOvaModel kart = flyingKart({200, 50});
    // 200 × -0.3 = -60, and the facing turns to match.
    kart.hitHorizontalBoundary();
    EXPECT_DOUBLE_EQ(kart.velocity().x, -60);
    EXPECT_EQ(kart.facing(), -1);

    RaridozOvaModel parked;
    parked.faceToward(1);
    // A parked kart keeps its facing and state after a side hit.
    parked.hitHorizontalBoundary();
    EXPECT_EQ(parked.facing(), 1);
    EXPECT_EQ(parked.state(), S::idle);

    // Only an upward y is zeroed by a ceiling hit: 50 becomes 0, while -30 stays.
    kart.hitCeiling();
    EXPECT_EQ(kart.velocity().y, 0);
    RaridozOvaModel falling = flyingKart({0, -30});
    falling.hitCeiling();
    EXPECT_EQ(falling.velocity().y, -30);
}

TEST(RaridozOvaModel, FlightFallsUnderGravityWithAirDrag) {
    RaridozOvaModel kart = flyingKart({100, 0});
    const DesktopPoint moved = kart.step(0.05);
    // X speed is multiplied by 0.98^dt and y gains -1700 × 0.05 = -85. The displacement is the
    // updated velocity times dt.
    const double dx = 100 * std::pow(0.98, 0.05);
    EXPECT_DOUBLE_EQ(kart.velocity().x, dx);
    EXPECT_DOUBLE_EQ(kart.velocity().y, -85);
    EXPECT_DOUBLE_EQ(moved.x, 0.05 * dx);
    EXPECT_DOUBLE_EQ(moved.y, 0.05 * -85);
}

TEST(RaridozOvaModel, LandingSettlesAfterItsDurationAndLandOnlyActsInFlight) {
    RaridozOvaModel parked;
    // Landing does nothing unless the kart is in flight.
    parked.land();
    EXPECT_EQ(parked.state(), S::idle);

    RaridozOvaModel kart = flyingKart({100, -100});
    kart.land();
    EXPECT_EQ(kart.state(), S::landing);
    // Landing zeroes the velocity, and its progress starts at 1.
    EXPECT_EQ(kart.velocity(), (DesktopPoint{}));
    EXPECT_EQ(kart.presentation().landingProgress, 1);
    // Six steps of 0.05 s make 0.30 s, short of 0.32, and none of them moves the kart.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(kart.step(0.05), (DesktopPoint{}));
    EXPECT_EQ(kart.state(), S::landing) << "0.30 s of 0.32";
    // The last 0.02 s completes the landing, which returns the kart to idle and resets the timer
    // to 0.
    kart.step(0.02);
    EXPECT_EQ(kart.state(), S::idle);
    EXPECT_EQ(kart.landingElapsed(), 0);
}

TEST(RaridozOvaModel, StepsAreClampedAndEmptyStepsChangeNothing) {
    RaridozOvaModel kart = flyingKart({0, 0});
    // The 0.2 s step is clamped to 0.05 s, giving y = -1700 × 0.05 = -85.
    kart.step(0.2);
    EXPECT_DOUBLE_EQ(kart.velocity().y, -1700 * 0.05);
    // Empty steps leave the velocity as it was.
    for (double dt : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        const DesktopPoint before = kart.velocity();
        EXPECT_EQ(kart.step(dt), (DesktopPoint{}));
        EXPECT_EQ(kart.velocity(), before);
    }
}

TEST(RaridozOvaModel, GrabAndMagnetDropsWorkFromAnyState) {
    RaridozOvaModel kart = flyingKart({100, 0});
    kart.beginCarrying();
    // A grab works while carrying and keeps the passenger.
    kart.grab();
    EXPECT_EQ(kart.state(), S::grabbed);
    EXPECT_TRUE(kart.isCarryingPassenger());
    // A magnet drop starts flight from zero velocity.
    kart.dropFromMagnet();
    EXPECT_EQ(kart.state(), S::flying);
    EXPECT_EQ(kart.velocity(), (DesktopPoint{}));
    kart.land();
    // After landing, losing support puts the kart back in flight.
    kart.leaveSupport();
    EXPECT_EQ(kart.state(), S::flying);
}

}  // namespace
}  // namespace glimmets

/*
 * Tests the truck model built from the catalogue tuning through its public calls alone: idle and
 * facing, throws under gravity, step clamping, contact pushes, side and ceiling hits, the joyride
 * phases, carrying a passenger, and the host pixel scale. Several checks depend on call order. A
 * throw needs a release first, landing needs flight, and a crossing needs the off-screen pause.
 * Each test builds its own fresh model, so no state carries over between tests.
 */
#include "Characters/RezorErarovud/DedazModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace glimmets;

namespace {

using S = DedazState;
using P = DedazJoyridePhase;

// Every call gives a new idle model with the catalogue tuning, so tests never share state.
DedazModel truck() { return DedazModel(DedazTuning::catalogue()); }

void run(DedazModel& model, double seconds) {
    // The step count is seconds × 20 rounded, so run(model, 10) makes 200 steps of 0.05 s.
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 20)); i < n; ++i) model.step(0.05);
}

TEST(DedazModel, StartsIdleFacingLeftAndNeverWalks) {
    DedazModel model = truck();
    EXPECT_EQ(model.state(), S::idle);
    EXPECT_EQ(model.facing(), -1);
    EXPECT_EQ(model.joyridePhase(), P::inactive);
    EXPECT_FALSE(model.wantsGroundMotion());
    EXPECT_FALSE(model.usesPointerMicroPhysics());
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
    // The third field is the landing progress, which an idle truck reports as 1.
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, true, 1}));
    run(model, 10);
    EXPECT_EQ(model.state(), S::idle);
    // After ten seconds idle a step still returns zero displacement, so the truck has no walking
    // motion.
    EXPECT_EQ(model.step(0.05), (DesktopPoint{0, 0}));
}

TEST(DedazModel, AThrowKeepsItsVerticalSpeedFreeOfDrag) {
    DedazModel model = truck();
    model.grab();
    EXPECT_EQ(model.state(), S::grabbed);
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, false, 0}));
    // A positive horizontal release speed turns the truck to face +1 and puts it in flight.
    model.release({100, 0});
    EXPECT_EQ(model.facing(), 1);
    EXPECT_EQ(model.state(), S::flying);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    double dx = 0;
    // Twenty 0.05 s steps make one second: x speed decays from 100 to about 98, while y gains
    // exactly -1700 with no drag on it.
    for (int i = 0; i < 20; ++i) dx += model.step(0.05).x;
    EXPECT_NEAR(model.velocity().x, 98, 0.01);
    EXPECT_NEAR(model.velocity().y, -1700, 1e-9);
    EXPECT_GT(dx, 98);
    // The summed travel lies between 98 and 100 because each step moves by the already decayed
    // speed.
    EXPECT_LT(dx, 100);
}

TEST(DedazModel, StepsOfNoLengthChangeNothingAndLongStepsAreClamped) {
    DedazModel model = truck();
    model.release({0, 0});
    model.land();
    ASSERT_EQ(model.state(), S::landing);
    // Zero, negative and NaN steps return no displacement and leave the landing timer at 0.
    for (double dt : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(model.step(dt), (DesktopPoint{0, 0}));
        EXPECT_EQ(model.landingElapsed(), 0);
    }
    model.step(0.2);
    // The 0.2 s step is clamped to 0.05 s.
    EXPECT_DOUBLE_EQ(model.landingElapsed(), 0.05);
    // Landing lasts 0.32 s.
    for (int i = 0; i < 5; ++i) model.step(0.05);
    EXPECT_EQ(model.state(), S::landing);
    model.step(0.02);
    EXPECT_EQ(model.state(), S::idle);
}

TEST(DedazModel, ContactsBoundariesCeilingAndFacing) {
    DedazModel still = truck();
    // A push of length 15.9 is below the launch threshold, while {0, 16} has length 16 and
    // launches.
    still.applyContactImpulse({15.9, 0});
    EXPECT_EQ(still.state(), S::idle);
    still.applyContactImpulse({0, 16});
    EXPECT_EQ(still.state(), S::flying);
    EXPECT_EQ(still.velocity(), (DesktopPoint{0, 16}));
    still.applyContactImpulse({3, 4});
    EXPECT_EQ(still.velocity(), (DesktopPoint{3, 4})) << "a flying truck takes any push as its velocity";

    DedazModel flying = truck();
    flying.release({300, 50});
    flying.hitHorizontalBoundary();
    // A side hit in flight reverses x at three tenths, 300 becoming -90, and the facing follows.
    EXPECT_DOUBLE_EQ(flying.velocity().x, -90);
    EXPECT_EQ(flying.facing(), -1);
    // The upward y of 50 is zeroed by the ceiling.
    flying.hitCeiling();
    EXPECT_EQ(flying.velocity().y, 0);

    DedazModel idle = truck();
    // An idle truck ignores side hits and landing.
    idle.hitHorizontalBoundary();
    idle.land();
    EXPECT_EQ(idle.state(), S::idle);
    // A zero direction keeps the current facing, and any positive one turns it to +1.
    idle.faceToward(0);
    EXPECT_EQ(idle.facing(), -1);
    idle.faceToward(0.2);
    EXPECT_EQ(idle.facing(), 1);
}

TEST(DedazModel, AJoyrideDrivesAtItsSpeedAndIgnoresLandingSideHitsAndPushes) {
    DedazModel model = truck();
    model.release({-100, 0});
    // The release set facing -1, so the ride drives left at 220 points per second: -220 × 0.05 =
    // -11 per step.
    model.beginJoyride();
    EXPECT_EQ(model.joyridePhase(), P::departing);
    EXPECT_EQ(model.state(), S::idle);
    EXPECT_TRUE(model.allowsOffscreenHorizontal());
    EXPECT_TRUE(model.showsRideComposite());
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    // Landing, side hits and pushes are all ignored during the ride.
    model.land();
    model.hitHorizontalBoundary();
    model.applyContactImpulse({500, 500});
    EXPECT_EQ(model.state(), S::idle);
    const DesktopPoint moved = model.step(0.05);
    EXPECT_DOUBLE_EQ(moved.x, -220 * 0.05);
    EXPECT_EQ(moved.y, 0);

    // The off-screen pause: timed only by advanceJoyridePause, 0.05 s at most per call.
    EXPECT_FALSE(model.advanceJoyridePause(1)) << "not pausing yet";
    // Crossing is only entered from the off-screen pause, so this request while departing does
    // nothing.
    model.beginJoyrideCrossing();
    EXPECT_EQ(model.joyridePhase(), P::departing) << "crossing only from the pause";
    model.beginJoyrideOffscreenPause();
    ASSERT_EQ(model.joyridePhase(), P::pausingOffscreen);
    // The truck stays put while paused off-screen.
    EXPECT_EQ(model.step(0.05), (DesktopPoint{0, 0}));
    int calls = 1;
    while (!model.advanceJoyridePause(1)) ++calls;
    EXPECT_EQ(calls, 11) << "0.55 s in steps of 0.05 s";
    model.beginJoyrideCrossing();
    EXPECT_EQ(model.joyridePhase(), P::crossing);
    // Once crossing, the pause clock no longer reports done.
    EXPECT_FALSE(model.advanceJoyridePause(0.05));
    model.endJoyride();
    EXPECT_FALSE(model.isJoyriding());
    EXPECT_FALSE(model.showsRideComposite());

    DedazModel fromEdge = truck();
    fromEdge.beginCarrying();
    // Crossing from edge x 0 faces +1, drops the passenger and drives 220 × 0.05 = 11 per step.
    fromEdge.beginJoyrideCrossingFromEdge(0);
    EXPECT_EQ(fromEdge.facing(), 1);
    EXPECT_FALSE(fromEdge.isCarryingPassenger());
    EXPECT_EQ(fromEdge.joyridePhase(), P::crossing);
    EXPECT_DOUBLE_EQ(fromEdge.step(0.05).x, 11);
    fromEdge.grab();
    EXPECT_EQ(fromEdge.joyridePhase(), P::inactive) << "a grab ends the ride";
}

TEST(DedazModel, CarryingKeepsTheRideCompositeThroughGrabAndFlightAndIgnoresPushes) {
    DedazModel model = truck();
    model.release({0, 0});
    model.beginJoyride();
    // Carrying ends the joyride phase yet keeps the ride composite shown.
    model.beginCarrying();
    EXPECT_EQ(model.joyridePhase(), P::inactive);
    EXPECT_EQ(model.state(), S::idle);
    EXPECT_TRUE(model.showsRideComposite());
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    model.applyContactImpulse({400, 0});
    EXPECT_EQ(model.state(), S::idle) << "pushes are ignored while carrying";
    // The composite survives a grab and a throw while carrying.
    model.grab();
    EXPECT_TRUE(model.showsRideComposite());
    model.release({50, 100});
    EXPECT_TRUE(model.showsRideComposite());
    model.endCarrying();
    EXPECT_FALSE(model.showsRideComposite());
    model.beginCarrying();
    // Clearing the passenger flag hides the composite even though carrying began.
    model.setCarryingPassenger(false);
    EXPECT_FALSE(model.showsRideComposite());
}

TEST(DedazHostScale, GrowsToThirtyFiveTwentySixthsFromOneAndAHalf) {
    // Below 1.5 the scale is 1. From 1.5 up it is a fixed 35/26 ≈ 1.34615, which is why the check
    // at 2 gives the same value.
    EXPECT_EQ(DedazHostScale::pixelScale(1), 1);
    EXPECT_EQ(DedazHostScale::pixelScale(1.49), 1);
    EXPECT_DOUBLE_EQ(DedazHostScale::pixelScale(1.5), 35.0 / 26);
    EXPECT_DOUBLE_EQ(DedazHostScale::pixelScale(2), 1.3461538461538463);
}

}  // namespace

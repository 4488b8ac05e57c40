// The Octopus alone (idle, curious, scoot along roaming waypoints, blink) and under the Pirate's gags: the
// pair operations and the busy states that refuse them, fleeing, the end of a gag, a grab in the middle of
// one, contact impulses and Stand Still.

#include "Characters/Octopus/OctopusModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace glimmets {
namespace {

// Sixty steps a second; the tolerances of 1.5 frames below allow for a timer that runs out
// part-way through a step.
constexpr double frame = 1.0 / 60;

// Default tuning and three constant sources: the first answers the facing to take and the last the
// unit draw, which the roaming test sets to 0 for the leftmost waypoint; the blink test shortens
// the middle one from 1.0 to 0.1.
OctopusModel octopus(double facing = 1, double unit = 0.5) {
    return OctopusModel(OctopusTuning{}, [facing] { return facing; }, [] { return 1.0; }, [unit] { return unit; });
}

// Steps whole frames until the state leaves the one it started in, so the time returned overshoots
// the real change by up to a frame; with no change it gives up at `limit`.
double secondsUntilChange(OctopusModel& model, double limit = 30) {
    const OctopusState start = model.state();
    double t = 0;
    while (model.state() == start && t < limit) {
        model.step(frame);
        t += frame;
    }
    return t;
}

// A screen 1280 wide with its floor at 0; the panel's feet at `feetX`.
GlimmetRoamingContext floorAt(double feetX) {
    // The panel's left edge is the feet minus half its 104-point width, so the feet sit at its
    // centre, with its bottom on the floor at 0.
    return {{0, 0, 1280, 760}, {feetX - 52, 0}, {104, 80}, true};
}

TEST(OctopusModel, AloneItIdlesGrowsCuriousAndScootsItsChosenWay) {
    auto model = octopus(-1);
    // The chooser answers -1: 2.4 s of idle, then 1.8 s curious, then a scoot that keeps that way.
    EXPECT_NEAR(secondsUntilChange(model), 2.4, 1.5 * frame);
    ASSERT_EQ(model.state(), OctopusState::curious);
    EXPECT_NEAR(secondsUntilChange(model), 1.8, 1.5 * frame);
    ASSERT_EQ(model.state(), OctopusState::scoot);
    EXPECT_TRUE(model.wantsGroundMotion());
    EXPECT_EQ(model.facing(), -1);
    // Without a roaming context it scoots straight for the longest scoot.
    double moved = 0, t = 0;
    while (model.state() == OctopusState::scoot && t < 10) {
        moved += model.step(frame).x;
        t += frame;
    }
    // A straight scoot lasts 4 s at 36 points a second, so it covers 144 points to the left, give
    // or take one and a half frames of travel.
    EXPECT_NEAR(t, 4, 1.5 * frame);
    EXPECT_NEAR(moved, -36 * 4, 36 * frame * 1.5);
    EXPECT_EQ(model.state(), OctopusState::idle);
}

TEST(OctopusModel, WithARoamingContextItScootsToAFloorWaypointAndStopsThere) {
    auto model = octopus(1, 0.0);  // the leftmost waypoint of the allowed range
    model.updateRoamingContext(floorAt(900));
    while (model.state() != OctopusState::scoot) model.step(frame);
    ASSERT_TRUE(model.roamingTarget());
    const DesktopPoint target = *model.roamingTarget();
    EXPECT_EQ(target.y, 0);
    EXPECT_LT(target.x, 900);
    EXPECT_EQ(model.facing(), -1) << "it faces its waypoint";
    double feet = 900;
    for (int i = 0; i < 60 * 4 && model.state() == OctopusState::scoot; ++i) {
        const DesktopPoint step = model.step(frame);
        EXPECT_EQ(step.y, 0);
        EXPECT_LE(std::abs(step.x), 36 * frame + 1e-9);
        feet += step.x;
        // The context follows the feet as they move, so the model sees the ground it has already
        // covered.
        model.updateRoamingContext(floorAt(feet));
    }
    // A waypoint within one full scoot's reach of 144 points must be reached to within 14 points
    // plus a frame's travel, and the target then clears; a farther one only needs the Octopus to
    // have moved left.
    if (model.state() == OctopusState::idle && std::abs(target.x - 900) < 36 * 4) {
        EXPECT_LE(std::abs(feet - target.x), 14 + 36 * frame);
        EXPECT_FALSE(model.roamingTarget());
    } else {
        EXPECT_LT(feet, 900);
    }
}

TEST(OctopusModel, ItBlinksOnlyWhileIdleOrCurious) {
    // With the middle source at 0.1 the eyes close at least once in 30 idle frames; once a reach
    // starts, none of the next 30 frames shows them closed.
    OctopusModel model(OctopusTuning{}, [] { return 1.0; }, [] { return 0.1; }, [] { return 0.5; });
    bool closedSeen = false;
    for (int i = 0; i < 30; ++i) {
        model.step(frame);
        closedSeen = closedSeen || model.eyesClosed();
    }
    EXPECT_TRUE(closedSeen);
    model.beginTentacleReach(1);
    for (int i = 0; i < 30; ++i) {
        model.step(frame);
        EXPECT_FALSE(model.eyesClosed());
    }
}

TEST(OctopusModel, PairOperationsAreIgnoredWhileGrabbedFlyingOrLanding) {
    enum class Busy { grabbed, flying, landing };
    // Flying is set up by a release with upward speed, and landing by a land after it; in each
    // busy state every pair operation, the end included, must leave the state, lock and flight as
    // they were.
    for (Busy busy : {Busy::grabbed, Busy::flying, Busy::landing}) {
        auto model = octopus();
        if (busy == Busy::grabbed) model.grab();
        if (busy != Busy::grabbed) model.release({0, 100});
        if (busy == Busy::landing) model.land();
        const OctopusState before = model.state();
        model.beginTentacleReach(1);
        model.stealHat(1);
        model.stealMap(1);
        model.tease(1);
        model.beginSwordTug(1);
        model.beginFlee(-1);
        model.endPairInteraction(true);
        EXPECT_EQ(model.state(), before);
        EXPECT_FALSE(model.isPairInteractionLocked());
        EXPECT_FALSE(model.isFleeing());
    }
}

TEST(OctopusModel, StealingTheHatAndFleeingEveryFrameKeepsTheHatAndRunsAwayAt52) {
    auto model = octopus(1);
    double moved = 0;
    // Calling both every frame must restart nothing: one second of fleeing at 52 points a second
    // moves it exactly 52 to the left, facing the way it runs.
    for (int i = 0; i < 60; ++i) {
        model.stealHat(80);    // toward the Pirate on its right
        model.beginFlee(-80);  // away from him
        moved += model.step(frame).x;
    }
    EXPECT_EQ(model.state(), OctopusState::wearingHat);
    EXPECT_EQ(model.facing(), -1);
    EXPECT_NEAR(moved, -52, 1e-6);
    EXPECT_TRUE(model.wantsGroundMotion());
    model.hitHorizontalBoundary();
    EXPECT_EQ(model.facing(), 1) << "a fleeing thief turns at the screen's edge";
}

TEST(OctopusModel, FleeingInAReachOrATugDoesNotMoveAndTheGagHasNoTimer) {
    for (bool tug : {false, true}) {
        auto model = octopus();
        tug ? model.beginSwordTug(1) : model.beginTentacleReach(1);
        model.beginFlee(-1);
        EXPECT_TRUE(model.wantsGroundMotion());
        // Ten seconds pass with no motion and no change of state, so neither gag ends by itself
        // although ground motion is wanted.
        for (int i = 0; i < 60 * 10; ++i) EXPECT_EQ(model.step(frame), DesktopPoint{});
        EXPECT_EQ(model.state(), tug ? OctopusState::swordTug : OctopusState::tentacleReach);
        EXPECT_TRUE(model.isPairInteractionLocked());
    }
}

TEST(OctopusModel, AStartledEndLastsItsBeatAndAPlainEndIdlesAtOnce) {
    auto model = octopus();
    model.stealMap(1);
    // A startled end frees the lock at once but shows 0.8 s of startle before the idle; a plain
    // end, even while fleeing, goes straight to idle and clears the flight.
    model.endPairInteraction(true);
    EXPECT_EQ(model.state(), OctopusState::startled);
    EXPECT_FALSE(model.isPairInteractionLocked());
    EXPECT_NEAR(secondsUntilChange(model), 0.8, 1.5 * frame);
    EXPECT_EQ(model.state(), OctopusState::idle);
    model.tease(1);
    model.beginFlee(1);
    model.endPairInteraction(false);
    EXPECT_EQ(model.state(), OctopusState::idle);
    EXPECT_FALSE(model.isFleeing());
}

TEST(OctopusModel, AGrabInAGagClearsTheLockAndTheFlightAndALaterEndIsIgnored) {
    auto model = octopus();
    model.stealHat(1);
    model.beginFlee(-1);
    // The grab wins over the gag in progress: lock and flight are dropped, and the later end finds
    // nothing to end.
    model.grab();
    EXPECT_EQ(model.state(), OctopusState::grabbed);
    EXPECT_TRUE(model.isHeld());
    EXPECT_FALSE(model.isPairInteractionLocked());
    EXPECT_FALSE(model.isFleeing());
    model.endPairInteraction(true);
    EXPECT_EQ(model.state(), OctopusState::grabbed);
    model.faceToward(5);  // dragged to the right
    model.release({-200, 300});
    EXPECT_EQ(model.facing(), 1) << "a throw does not turn it";
    // Only 0.05 s of this 0.5 s step counts for motion, so gravity of 1520 takes 76 off the upward
    // 300, leaving 224.
    model.step(0.5);
    EXPECT_NEAR(model.velocity().y, 300 - 1520 * 0.05, 1e-9);
    model.land();
    EXPECT_EQ(model.state(), OctopusState::landing);
    EXPECT_NEAR(secondsUntilChange(model), 0.4, 1.5 * frame);
    EXPECT_EQ(model.state(), OctopusState::idle);
}

TEST(OctopusModel, AnImpulseOfTwentyLaunchesAnOctopusAtRestButNotOneInFlight) {
    auto model = octopus();
    // (12, 16) is 20 long and launches it with exactly that velocity; in flight a second one
    // leaves the thrown (50, 50) alone, and (9, 12), 15 long, does not launch, so the threshold
    // lies between 15 and 20.
    model.applyContactImpulse({12, 16});
    EXPECT_EQ(model.state(), OctopusState::flying);
    EXPECT_EQ(model.velocity(), (DesktopPoint{12, 16}));
    model.release({50, 50});
    model.applyContactImpulse({12, 16});
    EXPECT_EQ(model.velocity(), (DesktopPoint{50, 50}));
    auto resting = octopus();
    resting.applyContactImpulse({9, 12});  // 15 long
    EXPECT_EQ(resting.state(), OctopusState::idle);
}

TEST(OctopusModel, StandStillHoldsItStillAndFleeingTurnsItOff) {
    auto model = octopus();
    while (model.state() != OctopusState::scoot) model.step(frame);
    // Stand Still cuts the scoot short at once and holds the idle for ten seconds, well past its
    // 2.4 s timer.
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), OctopusState::idle);
    EXPECT_FALSE(model.wantsGroundMotion());
    for (int i = 0; i < 60 * 10; ++i) model.step(frame);
    EXPECT_EQ(model.state(), OctopusState::idle);
    model.beginTentacleReach(1);
    model.beginFlee(-1);
    EXPECT_FALSE(model.isStandStillEnabled());
    EXPECT_TRUE(model.isFleeing());
}

TEST(OctopusModel, ActivityFollowsTheState) {
    auto model = octopus();
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
    model.stealHat(1);
    // The class follows the state each call leaves, so the tease after the hat reports realtime.
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
    model.tease(1);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    model.grab();
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, false, 0}));
}

}  // namespace
}  // namespace glimmets

// Rirarez's rocket ship: its physics and states, where he gets in, the ride's script and path, the
// ownership table and what each end of a ride does.

#include "Characters/Booster/BoosterRocketFlight.h"
#include "Characters/Booster/BoosterRocketInteraction.h"
#include "Characters/Booster/BoosterRocketModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

using S = BoosterRocketState;
using Pose = BoosterRocketFlightPose;
using Phase = BoosterRocketFlightSequence::Phase;
using Reason = BoosterRocketTeardownReason;
namespace Path = BoosterRocketFlightPath;

// The ship falls at 1700 points/s² and its horizontal speed is multiplied by 0.98 raised to the
// step time. Steps above 0.05 s are clamped and a zero step does nothing. Its landing runs longer
// than 0.1 s (two slices) and at most 0.4 s (eight slices), and then the landing clock is reset to
// zero.
TEST(BoosterRocketModel, ThrownItFallsWithDragAndLandsThenStands) {
    BoosterRocketModel ship;
    EXPECT_EQ(ship.state(), S::idle);
    EXPECT_EQ(ship.simulationActivityClass(), GlimmetActivityClass::idle);
    ship.grab();
    EXPECT_TRUE(ship.isHeld());
    EXPECT_EQ(ship.presentation(), (GlimmetPresentation{false, false, 0}));
    ship.release({-300, 200});
    EXPECT_EQ(ship.facing(), -1);
    EXPECT_TRUE(ship.isAirborne());
    const DesktopPoint moved = ship.step(0.04);
    EXPECT_NEAR(ship.velocity().y, 200 - 0.04 * 1700, 1e-9);
    EXPECT_NEAR(ship.velocity().x, -300 * std::pow(0.98, 0.04), 1e-9);
    EXPECT_NEAR(moved.y, 0.04 * ship.velocity().y, 1e-9) << "the step moves by the updated velocity";
    const DesktopPoint clamped = ship.step(0.5);
    // 0.5 s is cut to 0.05 s, so the move equals 0.05 times the new vertical speed.
    EXPECT_EQ(clamped.y, 0.05 * ship.velocity().y) << "steps are clamped to 0.05 s";
    EXPECT_EQ(ship.step(0), (DesktopPoint{}));

    ship.hitCeiling();
    EXPECT_LE(ship.velocity().y, 0);
    // A boundary hit flips the negative horizontal speed to positive and turns the facing to +1.
    ship.hitHorizontalBoundary();
    EXPECT_GT(ship.velocity().x, 0);
    EXPECT_EQ(ship.facing(), 1);

    ship.land();
    EXPECT_EQ(ship.state(), S::landing);
    EXPECT_EQ(ship.velocity(), (DesktopPoint{}));
    EXPECT_EQ(ship.presentation(), (GlimmetPresentation{false, true, 1}));
    ship.step(0.05);
    ship.step(0.05);
    EXPECT_EQ(ship.state(), S::landing);
    for (int i = 0; i < 6; ++i) ship.step(0.05);
    EXPECT_EQ(ship.state(), S::idle);
    EXPECT_EQ(ship.landingElapsed(), 0);
    ship.land();  // only a flying ship lands
    EXPECT_EQ(ship.state(), S::idle);
}

// About 13.4 points/s is below the launch threshold and 16 points/s is above it. An occupied ship
// is stopped at once, reports realtime activity and ignores impulses of any size.
TEST(BoosterRocketModel, PushesMoveAnEmptyShipButNeverAnOccupiedOne) {
    BoosterRocketModel ship;
    ship.applyContactImpulse({10, 9});  // 13.4 points/s: too weak
    EXPECT_EQ(ship.state(), S::idle);
    ship.applyContactImpulse({-16, 0});
    EXPECT_EQ(ship.state(), S::flying);
    EXPECT_EQ(ship.facing(), -1);
    ship.applyContactImpulse({1, 2});  // in the air any push replaces the velocity
    EXPECT_EQ(ship.velocity(), (DesktopPoint{1, 2}));

    BoosterRocketModel occupied;
    occupied.release({50, 0});
    occupied.beginOccupied();
    EXPECT_EQ(occupied.state(), S::idle);
    EXPECT_EQ(occupied.velocity(), (DesktopPoint{}));
    EXPECT_EQ(occupied.simulationActivityClass(), GlimmetActivityClass::realtime);
    occupied.applyContactImpulse({500, 500});
    EXPECT_EQ(occupied.state(), S::idle);
    // After the passenger leaves, the ship is unoccupied and does not ask for ground motion.
    occupied.endOccupied();
    EXPECT_FALSE(occupied.isOccupied());
    EXPECT_FALSE(occupied.wantsGroundMotion());
}

// Each pose's name parses back to the same pose. Parsing is exact, so a capital letter, trailing
// space, empty text or non-pose name gives nothing.
TEST(BoosterRocketFlightPose, RawValuesRoundTripAndOthersGiveNone) {
    for (Pose pose : {Pose::boarded, Pose::liftoff, Pose::flying, Pose::landing, Pose::flowers}) {
        EXPECT_EQ(boosterRocketFlightPoseFromString(toString(pose)), pose);
    }
    EXPECT_EQ(toString(Pose::flowers), "flowers");
    for (const char* other : {"", "Flying", "flying ", "idle"}) EXPECT_FALSE(boosterRocketFlightPoseFromString(other));
}

// Rectangles are x, y, width and height, with y growing upward. The ship's frame is inset 12
// points on each side and 8 at top and bottom, so for x 100 and width 148 it spans 112 to 236. A
// passenger that only touches the inset frame does not board. The last two cases show that a
// passenger covering the whole ship boards when the inset is 2 × 1.5 but not when it is 2 × 1.
TEST(BoosterRocketBoarding, TheShipFrameIsInsetTwelveByEight) {
    const DesktopRect ship{100, 0, 148, 240};
    struct Case {
        DesktopRect passenger;
        DesktopRect ship;
        bool boards;
    };
    const Case cases[] = {
        {{0, 0, 112, 80}, ship, false},      // touches the ship's left 12 points only
        {{0, 0, 112.5, 80}, ship, true},     // half a point into the inset frame
        {{236, 0, 50, 80}, ship, false},     // the right 12 points
        {{150, 232, 40, 40}, ship, false},   // the top 8 points
        {{150, -40, 40, 48}, ship, false},   // ends on the bottom inset line
        {{150, -40, 40, 48.5}, ship, true},
        {{150, 100, 40, 40}, {0, 0, 25, 240}, false},  // 1 point wide once inset
        {{0, 0, 400, 400}, {10, 10, 26, 17.5}, true},  // 2 × 1.5 points once inset
        {{0, 0, 400, 400}, {10, 10, 26, 17}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoosterRocketBoarding::containsPassenger(c.passenger, c.ship), c.boards)
            << c.passenger.x << ' ' << c.passenger.y << ' ' << c.passenger.width << ' ' << c.ship.width;
    }
}

TEST(BoosterRocketFlightSequence, TimedPhasesRunOutAndTheOthersWaitForTheirEvent) {
    // The four durations are for boarding, liftoff, the landing pose and the flowers pose.
    BoosterRocketFlightSequence flight({0.85, 1.0, 1.15, 1.8});
    EXPECT_EQ(flight.pose(), std::nullopt);
    flight.step(5);
    flight.reachedOffscreen();
    EXPECT_EQ(flight.phase(), Phase::approaching) << "only its own event moves a waiting phase";
    flight.reachedShip();
    EXPECT_EQ(flight.pose(), Pose::boarded);
    // Negative and zero steps are ignored, so the elapsed time stays at 0.5.
    flight.step(0.5);
    flight.step(-1);
    flight.step(0);
    EXPECT_EQ(flight.elapsed(), 0.5);
    // Reaching 0.9 passes the 0.85 s boarding time. The new phase starts at zero and the extra
    // 0.05 s is not carried over.
    flight.step(0.4);
    EXPECT_EQ(flight.phase(), Phase::liftoff);
    EXPECT_EQ(flight.elapsed(), 0);
    flight.reachedShip();
    EXPECT_EQ(flight.phase(), Phase::liftoff);
    flight.step(1.0);
    EXPECT_EQ(flight.phase(), Phase::departing);
    EXPECT_EQ(flight.pose(), Pose::flying);
    flight.step(10);
    EXPECT_EQ(flight.phase(), Phase::departing);
    flight.reachedOffscreen();
    EXPECT_EQ(flight.pose(), Pose::flying);
    flight.beganVerticalDescent();
    EXPECT_EQ(flight.phase(), Phase::descending);
    EXPECT_EQ(flight.pose(), Pose::liftoff);
    flight.reachedHome();
    EXPECT_EQ(flight.pose(), Pose::landing);
    // 1.1 s is still within the 1.15 s landing pose, and the next 0.1 s moves on to flowers.
    flight.step(1.1);
    EXPECT_EQ(flight.phase(), Phase::landing);
    flight.step(0.1);
    EXPECT_EQ(flight.pose(), Pose::flowers);
    flight.step(1.8);
    EXPECT_EQ(flight.phase(), Phase::finished);
    EXPECT_EQ(flight.pose(), std::nullopt);
    flight.step(1);
    EXPECT_EQ(flight.phase(), Phase::finished);
}

// A ship whose centre is at or left of the visible middle (720 here) leaves to the right, 0.2 of
// its width past the edge. Otherwise it leaves to the left at -1.2 widths, so its right edge sits
// 0.2 widths out. The exit height is the visible top (900) plus 0.45 of the ship's height.
TEST(BoosterRocketFlightPath, ItLeavesByTheFartherSideAboveTheTopAndComesDownAtMidScreen) {
    const DesktopRect visible{0, 40, 1440, 860};
    const DesktopSize ship{148, 240};
    // Left half (its centre at or left of the middle): out to the right, 0.2 widths beyond the edge.
    EXPECT_EQ(Path::exitPoint({100, 40}, ship, visible), (DesktopPoint{1440 + 0.2 * 148, 900 + 0.45 * 240}));
    EXPECT_EQ(Path::exitPoint({646, 40}, ship, visible).x, 1440 + 0.2 * 148) << "centred exactly: right";
    EXPECT_EQ(Path::exitPoint({647, 40}, ship, visible).x, -1.2 * 148) << "wholly beyond the left edge";
    // The descent gate keeps x and puts the ship's centre at the visible middle height: 470 minus
    // half of 240.
    EXPECT_EQ(Path::descentGate({300, 40}, 240, visible), (DesktopPoint{300, 470 - 120}));
}

// The point moves by the reach toward the target, so reach 10 over a distance of 50 gives (6, 8).
// A reach of at least the distance arrives on the target. Arrival by closeness depends on the
// distance before moving: 1 away always arrives, but 1.2 away with reach 1 stops at (1, 0)
// unarrived.
TEST(BoosterRocketFlightPath, AdvanceMovesAlongTheLineAndTinyStepsArriveOnlyWithinAPoint) {
    struct Case {
        DesktopPoint from, to;
        double reach;
        Path::Advance result;
    };
    const Case cases[] = {
        {{0, 0}, {30, 40}, 10, {{6, 8}, false}},
        {{0, 0}, {30, 40}, 50, {{30, 40}, true}},
        {{0, 0}, {30, 40}, 60, {{30, 40}, true}},
        {{0, 0}, {0.6, 0.8}, 0.5, {{0.6, 0.8}, true}},   // within a point: arrives though the reach is short
        {{0, 0}, {3, 4}, 1, {{0.6, 0.8}, false}},         // a point's reach does not arrive from 5 away
        {{0, 0}, {1.2, 0}, 1, {{1, 0}, false}},
        {{5, 5}, {5, 5}, 0, {{5, 5}, true}},
    };
    for (const Case& c : cases) {
        const Path::Advance got = Path::advance(c.from, c.to, c.reach);
        EXPECT_EQ(got.arrived, c.result.arrived) << c.to.x << ' ' << c.reach;
        EXPECT_NEAR(got.point.x, c.result.point.x, 1e-9);
        EXPECT_NEAR(got.point.y, c.result.point.y, 1e-9);
    }
}

// The first argument of tryClaim is the ship and the second the passenger. Both maps are kept in
// step, so releasing by either side alone removes the pair from both. A repeated identical claim
// succeeds, and reset empties everything.
TEST(BoosterRocketInteraction, TheTablesMirrorEachOtherAndRefuseASecondPartner) {
    BoosterRocketInteraction table;
    EXPECT_FALSE(table.hasActiveOwnership());
    EXPECT_TRUE(table.tryClaim("1", "2"));
    EXPECT_TRUE(table.tryClaim("1", "2")) << "the same pair again";
    EXPECT_FALSE(table.tryClaim("1", "3")) << "the ship carries another";
    EXPECT_FALSE(table.tryClaim("4", "2")) << "he is aboard another ship";
    EXPECT_EQ(table.ownsPassenger("1"), "2");
    EXPECT_EQ(table.owner("2"), "1");
    EXPECT_TRUE(table.tryClaim("4", "5"));
    table.release(std::nullopt, "2");
    EXPECT_FALSE(table.ownsPassenger("1"));
    EXPECT_EQ(table.shipToPassenger().size(), table.passengerToShip().size());
    table.release("4", std::nullopt);
    EXPECT_FALSE(table.hasActiveOwnership());
    EXPECT_TRUE(table.tryClaim("6", "7"));
    table.reset();
    EXPECT_TRUE(table.passengerToShip().empty());
}

// Every reason sets the first and last fields. The middle field is false only when the user takes
// the passenger or the passenger is put away.
TEST(BoosterRocketTeardownPlan, OnlyTheUserTakingHimOrHisPutAwayLeaveHimWhereHeIs) {
    const std::pair<Reason, bool> restores[] = {
        {Reason::userTookPassenger, false}, {Reason::userTookShip, true},     {Reason::magnetPreempt, true},
        {Reason::shipPutAway, true},        {Reason::passengerPutAway, false}, {Reason::putAwayOrGone, true},
        {Reason::exitShip, true},
    };
    for (const auto& [reason, restore] : restores) {
        EXPECT_EQ(BoosterRocketTeardownPlan::plan(reason), (BoosterRocketTeardownPlan{true, restore, true}))
            << static_cast<int>(reason);
    }
}

}  // namespace
}  // namespace glimmets

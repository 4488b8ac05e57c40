/*
 * Checks the pure helpers for a plane joyride leaving the screen: the nearer side, whether a
 * rectangle is past or flush with an edge, where a passenger returns and which way it faces, and
 * whether an automatic ride is tried.
 */
#include "Characters/RezorErarovud/ZevirizPlaneJoyrideEdgeExit.h"

#include <gtest/gtest.h>

using namespace glimmets;
namespace Exit = ZevirizPlaneJoyrideEdgeExit;

namespace {
const DesktopRect screen{0, 0, 1440, 900};
}

TEST(ZevirizPlaneJoyrideEdgeExit, SidesEdgesAndTheReturnPoint) {
    // With the 104-wide rectangle, 668 plus 52 is 720, the middle of the 1440-wide screen, so both
    // sides are equally near.
    EXPECT_EQ(Exit::nearestSide(668, 104, screen), Exit::Side::left) << "a tie goes left";
    EXPECT_EQ(Exit::nearestSide(1400, 104, screen), Exit::Side::right);
    EXPECT_EQ(Exit::nearestSide(-10, 1500, screen), Exit::Side::left) << "past both sides";
    // A left edge at 1440 exactly meets the screen's right edge.
    EXPECT_TRUE(Exit::isFullyPastEdge({1440, 0, 104, 80}, Exit::Side::right, screen)) << "touching counts as past";
    EXPECT_FALSE(Exit::isFullyPastEdge({1439, 0, 104, 80}, Exit::Side::right, screen));
    // 1440 minus the width 104 minus the inset 48 gives 1288.
    EXPECT_EQ(Exit::passengerReturnOriginX(Exit::Side::right, screen, 104, 48), 1288);
    EXPECT_EQ(Exit::passengerReturnOriginX(Exit::Side::left, screen, 104, 48), 48);
    EXPECT_TRUE(Exit::isFlushAgainstEdge({2, 0, 104, 80}, Exit::Side::left, screen, 2));
    // Only an x equal to the given inset of 2 counts as flush; 2.5 does not.
    EXPECT_FALSE(Exit::isFlushAgainstEdge({2.5, 0, 104, 80}, Exit::Side::left, screen, 2));
    EXPECT_EQ(Exit::passengerExitFacing(Exit::Side::left), -1);
}

TEST(ZevirizPlaneJoyrideEdgeExit, AnAutomaticRideNeedsARollBelowAPositiveChanceAfterTheCooldown) {
    struct Case {
        double roll, elapsed, chance;
        bool attempt;
    };
    // A roll must be strictly below the chance, an elapsed time of 30 passes where 29.9 does not,
    // and a zero chance refuses even rolls of 0 and -1.
    for (const Case& c : {Case{0.29, 30, 0.3, true}, Case{0.3, 30, 0.3, false}, Case{0, 100, 0, false},
                          Case{-1, 100, 0, false}, Case{0.1, 29.9, 0.3, false}}) {
        EXPECT_EQ(Exit::shouldAttempt(c.roll, c.elapsed, c.chance, Exit::cooldown), c.attempt) << c.roll << " " << c.chance;
    }
    EXPECT_EQ(Exit::attemptChance, 0.3);
    EXPECT_EQ(Exit::rideWatchdog, 12);
}

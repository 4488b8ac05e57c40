/*
 * Checks the pure geometry helpers of the soapbox joyride edge exit against a 1440 by 900 screen.
 * They cover the nearest side, when a panel touches or has passed a side, where a returning
 * passenger stands and which way they face, frame times from a rate, and the flyby size.
 */
#include "Characters/RezorErarovud/VuziSoapboxJoyrideEdgeExit.h"

#include <gtest/gtest.h>

#include <limits>

using namespace glimmets;
namespace Exit = VuziSoapboxJoyrideEdgeExit;

namespace {
const DesktopRect screen{0, 0, 1440, 900};
}

TEST(VuziSoapboxJoyrideEdgeExit, NearestSideTiesGoLeftAndAPanelPastASideCountsNoGap) {
    struct Case {
        double minX, width;
        Exit::Side side;
    };
    // A 104-wide panel at 668 leaves gaps of 668 on each side of 1440, and the tie goes left. A
    // panel hanging past a side counts a gap of 0 there.
    for (const Case& c : {Case{668, 104, Exit::Side::left},   // exactly in the middle
                          Case{667, 104, Exit::Side::left}, Case{669, 104, Exit::Side::right},
                          Case{1400, 104, Exit::Side::right},  // hangs past the right side
                          Case{-10, 1500, Exit::Side::left}}) { // past both sides: both gaps 0
        EXPECT_EQ(Exit::nearestSide(c.minX, c.width, screen), c.side) << c.minX;
    }
}

TEST(VuziSoapboxJoyrideEdgeExit, FlushPastAndReturnGeometry) {
    // With a tolerance of 2, a left gap of 1 is flush and 2.5 is not. On the right, 1334 + 104
    // leaves a gap of 2 and 1333 leaves 3.
    EXPECT_TRUE(Exit::isFlushAgainstEdge({1, 0, 104, 80}, Exit::Side::left, screen, 2));
    EXPECT_FALSE(Exit::isFlushAgainstEdge({2.5, 0, 104, 80}, Exit::Side::left, screen, 2));
    EXPECT_TRUE(Exit::isFlushAgainstEdge({1334, 0, 104, 80}, Exit::Side::right, screen, 2));
    EXPECT_FALSE(Exit::isFlushAgainstEdge({1333, 0, 104, 80}, Exit::Side::right, screen, 2));

    EXPECT_TRUE(Exit::isFullyPastEdge({-104, 0, 104, 80}, Exit::Side::left, screen));
    EXPECT_FALSE(Exit::isFullyPastEdge({-103, 0, 104, 80}, Exit::Side::left, screen));
    EXPECT_TRUE(Exit::isFullyPastEdge({1440, 0, 104, 80}, Exit::Side::right, screen));

    // The right origin is 1440 - 104 - 48 = 1288, and the left one is 0 + 48.
    EXPECT_EQ(Exit::passengerReturnOriginX(Exit::Side::right, screen, 104, 48), 1288);
    EXPECT_EQ(Exit::passengerReturnOriginX(Exit::Side::left, screen, 104, 48), 48);
    EXPECT_EQ(Exit::passengerExitFacing(Exit::Side::right), 1);
    EXPECT_EQ(Exit::passengerExitFacing(Exit::Side::left), -1);
}

TEST(VuziSoapboxJoyrideEdgeExit, FrameDurationsAndFlybySizes) {
    EXPECT_FALSE(Exit::frameDuration(0));
    EXPECT_FALSE(Exit::frameDuration(-3));
    EXPECT_FALSE(Exit::frameDuration(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(Exit::frameDuration(std::numeric_limits<double>::quiet_NaN()));
    // A rate of 10 gives 0.1 s; a non-positive or non-finite rate gives no duration.
    EXPECT_DOUBLE_EQ(*Exit::frameDuration(10), 0.1);
    EXPECT_FALSE(Exit::wheelCycleFrameDuration()) << "the wheels never cycle";

    EXPECT_EQ(Exit::flybyOnscreenSize(1), (DesktopSize{156, 96}));
    EXPECT_EQ(Exit::flybyOnscreenSize(1.49), (DesktopSize{156, 96}));
    // Below 1.5 the size stays 156 by 96. At 1.5 it grows to 210 wide, keeping the 156:96
    // proportion.
    EXPECT_EQ(Exit::flybyOnscreenSize(1.5), (DesktopSize{210.00000000000003, 129.23076923076923}));
}

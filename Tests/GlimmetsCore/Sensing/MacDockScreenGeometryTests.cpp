/*
 * Tests the Dock geometry derived from a screen frame and its visible frame. It covers the
 * per-side insets, the Dock's orientation with the width of its strip, and an estimate of the
 * Dock's bottom tile island.
 */
#include "Sensing/MacDockScreenGeometry.h"

#include "SensingTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {
// A 1440 by 900 screen at the origin, shared by most cases.
const DesktopRect screen{0, 0, 1440, 900};
}

// The first and third fields are the top and bottom gaps: the visible top 80 + 795 = 875 leaves 25
// below 900, and the bottom gap is 80. A visible frame larger than the screen clamps every side to
// 0. A NaN side gives 0 rather than NaN, and an inverted screen frame is standardised first.
TEST(MacDockScreenGeometry, InsetsOfTheVisibleFrameAreNeverNegative) {
    EXPECT_EQ(MacDockScreenGeometry::insets(screen, {0, 80, 1440, 795}), (MacDockScreenInsets{25, 0, 80, 0}));
    EXPECT_EQ(MacDockScreenGeometry::insets(screen, {-10, -10, 1470, 940}), (MacDockScreenInsets{0, 0, 0, 0}));
    EXPECT_EQ(MacDockScreenGeometry::insets(screen, {notANumber, 0, 1440, 875}), (MacDockScreenInsets{25, 0, 0, 0}));
    // Frames are read standardised.
    EXPECT_EQ(MacDockScreenGeometry::insets({1440, 900, -1440, -900}, {0, 80, 1440, 795}),
              (MacDockScreenInsets{25, 0, 80, 0}));
}

// Orientation picks the largest of the bottom, left and right insets; the top (menu bar) inset
// never counts. Ties go to bottom, then left. An inset below the minimum, or a NaN minimum, gives
// hidden with strip 0, while an inset equal to the minimum counts. A right inset is 1440 − 1380 =
// 60.
TEST(MacDockScreenGeometry, OrientationAndStripInset) {
    using O = MacDockOrientation;
    struct Case {
        const char* name;
        DesktopRect visible;
        double minimumInset;
        O orientation;
        double strip;
    };
    const Case cases[] = {
        {"bottom Dock", {0, 80, 1440, 795}, 4, O::bottom, 80},
        {"left Dock", {70, 0, 1370, 875}, 4, O::left, 70},
        {"right Dock", {0, 0, 1380, 875}, 4, O::right, 60},
        {"only the menu bar", {0, 0, 1440, 875}, 4, O::hidden, 0},
        {"bottom 3.9 is below the minimum", {0, 3.9, 1440, 871.1}, 4, O::hidden, 0},
        {"bottom exactly 4", {0, 4, 1440, 871}, 4, O::bottom, 4},
        {"bottom wins a tie with left", {50, 50, 1390, 825}, 4, O::bottom, 50},
        {"left wins a tie with right", {50, 0, 1340, 875}, 4, O::left, 50},
        {"right beats a smaller bottom", {0, 10, 1380, 865}, 4, O::right, 60},
        {"minimum 0 is never hidden", {0, 0, 1440, 875}, 0, O::bottom, 0},
        {"not-a-number minimum", {0, 80, 1440, 795}, notANumber, O::hidden, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MacDockScreenGeometry::orientation(screen, c.visible, c.minimumInset), c.orientation);
        EXPECT_EQ(MacDockScreenGeometry::stripInset(screen, c.visible, c.minimumInset), c.strip);
    }
}

// The island is centred horizontally on the frame's bottom edge, with height equal to the strip.
// Ten tiles: 10 × (48 + 10) + 2 × 28 = 636, x = (1440 − 636) / 2 = 402. Forty tiles would need
// 3016, so the width is capped at 0.95 × 1440 = 1368 with x = 36. A negative gap adds nothing: 48
// + 56 = 104. Any strip under 4, no tiles, zero size or NaN gives no island.
TEST(MacDockIslandEstimate, CentredOnTheBottomEdgeAndCapped) {
    struct Case {
        const char* name;
        DesktopRect frame;
        double strip;
        int tiles;
        double tileSize, gap, endPad;
        std::optional<DesktopRect> expected;
    };
    const Case cases[] = {
        {"ten tiles of 48", screen, 70, 10, 48, 10, 28, DesktopRect{402, 0, 636, 70}},
        {"forty tiles of 64 are capped at 95 %", screen, 70, 40, 64, 10, 28, DesktopRect{36, 0, 1368, 70}},
        {"negative gap keeps one tile with its pads", screen, 70, 1, 48, -60, 28, DesktopRect{668, 0, 104, 70}},
        {"second screen", {1440, -200, 1000, 800}, 50, 2, 40, 10, 28, DesktopRect{1862, -200, 156, 50}},
        {"strip of exactly 4", screen, 4, 1, 48, 10, 28, DesktopRect{663, 0, 114, 4}},
        {"no tiles", screen, 70, 0, 48, 10, 28, std::nullopt},
        {"tile size 0", screen, 70, 10, 0, 10, 28, std::nullopt},
        {"strip 3.5", screen, 3.5, 10, 48, 10, 28, std::nullopt},
        {"zero-width screen", {0, 0, 0, 900}, 70, 10, 48, 10, 28, std::nullopt},
        {"zero-height screen", {0, 0, 1440, 0}, 70, 10, 48, 10, 28, std::nullopt},
        {"not-a-number strip", screen, notANumber, 10, 48, 10, 28, std::nullopt},
        {"not-a-number tile size", screen, 70, 10, notANumber, 10, 28, std::nullopt},
        {"not-a-number gap", screen, 70, 10, 48, notANumber, 28, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MacDockIslandEstimate::bottomIsland(c.frame, c.strip, c.tiles, c.tileSize, c.gap, c.endPad),
                  c.expected);
    }
}

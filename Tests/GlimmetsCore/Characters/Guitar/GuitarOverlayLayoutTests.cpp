/*
 * Checks the pure geometry of GuitarOverlayLayout against hand-computed numbers. It covers the lit
 * band and fret-hand centre for each fret position, strum rates and stroke direction, and hand
 * rectangles placed inside a body rectangle. It also covers the mapping of unit fractions to
 * desktop points. Every position is a fraction of the body rect's size, added to its origin.
 */
#include "Characters/Guitar/GuitarOverlayLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace glimmets {
namespace {

using Fret = VisualPerformanceFretPosition;
using Strumming = VisualPerformanceStrumming;
namespace Layout = GuitarOverlayLayout;

// Compares each field within 1e-9, because products such as 0.68 × 120 are not exact in binary.
void expectRect(DesktopRect actual, DesktopRect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.width, expected.width, 1e-9);
    EXPECT_NEAR(actual.height, expected.height, 1e-9);
}

// Every fret position puts the hand at U 0.475 and differs only in V; neutral has no lit band at
// all.
TEST(GuitarOverlayLayout, FretPositionTables) {
    struct Row {
        Fret fret;
        std::optional<Layout::Band> band;
        double handV;
    };
    const Row rows[] = {
        {Fret::neutral, std::nullopt, 0.56},
        {Fret::lowNeck, Layout::Band{0.5075, 0.623}, 0.58},
        {Fret::midNeck, Layout::Band{0.602, 0.707}, 0.68},
        {Fret::highNeck, Layout::Band{0.6825, 0.812}, 0.76},
        {Fret::transition, Layout::Band{0.567, 0.6825}, 0.64},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(toString(row.fret));
        EXPECT_EQ(Layout::litBandY(row.fret), row.band);
        EXPECT_EQ(Layout::fretHandCenterUV(row.fret), (DesktopPoint{0.475, row.handV}));
    }
}

TEST(GuitarOverlayLayout, StrumRatesAndStrokeDirection) {
    // Resting has no strum rate; the three attacking kinds run at 1.8, 2.6 and 3.4 strokes per
    // second.
    EXPECT_EQ(Layout::strumRate(Strumming::rest), std::nullopt);
    EXPECT_EQ(Layout::strumRate(Strumming::sustained), 1.8);
    EXPECT_EQ(Layout::strumRate(Strumming::moderateAttack), 2.6);
    EXPECT_EQ(Layout::strumRate(Strumming::highEnergyAttack), 3.4);
    // A resting hand never counts as an up-stroke, whatever the time.
    EXPECT_FALSE(Layout::strumUsesUpStroke(Strumming::rest, 0.1));
    EXPECT_TRUE(Layout::strumUsesUpStroke(Strumming::highEnergyAttack, 0.1));
    EXPECT_TRUE(Layout::strumUsesUpStroke(Strumming::highEnergyAttack, 0)) << "sin 0 counts as up";
    // Past half a stroke (1 / (2 × 3.4) s) the hand comes down.
    EXPECT_FALSE(Layout::strumUsesUpStroke(Strumming::highEnergyAttack, 0.2));
}

TEST(GuitarOverlayLayout, HandRectsKeepTheImageAspectAroundTheirCentre) {
    const DesktopRect body{10, 20, 80, 120};
    // 24 wide, 24 × (30 / 20) high, centred on (10 + 0.475 × 80, 20 + 0.68 × 120).
    expectRect(Layout::fretHandRect(body, Fret::midNeck, {20, 30}), {10 + 38 - 12, 20 + 81.6 - 18, 24, 36});
    // A degenerate image counts as square.
    expectRect(Layout::fretHandRect(body, Fret::neutral, {0, 30}), {10 + 38 - 12, 20 + 67.2 - 12, 24, 24});

    // The strum hand is 0.26 of the body width; at rest it is square and centred on (0.54, 0.5) of
    // the body.
    const double width = 80 * 0.26;
    expectRect(Layout::strumHandRect(body, Strumming::rest, 0.1, {10, 10}),
               {10 + 0.54 * 80 - width / 2, 20 + 0.5 * 120 - width / 2, width, width});
    // For the high-energy rate of 3.4 at 0.1 s the hand orbits the rest centre by 0.008 of the
    // width in x and 0.022 of the height in y.
    const double theta = 2 * std::numbers::pi * 3.4 * 0.1;
    const DesktopPoint centre{10 + (0.54 + 0.008 * std::cos(theta)) * 80, 20 + (0.5 + 0.022 * std::sin(theta)) * 120};
    // A 10 × 20 image keeps its 1:2 aspect, so the rect is one width wide, two widths high, and
    // centred vertically on the orbit point.
    expectRect(Layout::strumHandRect(body, Strumming::highEnergyAttack, 0.1, {10, 20}),
               {centre.x - width / 2, centre.y - width, width, width * 2});
}

// (0, 0) maps to the body origin and (0.5, 1) to (10 + 40, 20 + 120); the guitar has six string
// columns, with strings spanning V 0.49 at the bridge to 0.84 at the nut.
TEST(GuitarOverlayLayout, PointsAreFractionsFromTheBottomLeft) {
    EXPECT_EQ(Layout::point({10, 20, 80, 120}, {0, 0}), (DesktopPoint{10, 20}));
    EXPECT_EQ(Layout::point({10, 20, 80, 120}, {0.5, 1}), (DesktopPoint{50, 140}));
    EXPECT_EQ(Layout::stringCenterXUVs.size(), 6u);
    EXPECT_EQ(Layout::stringSpanY.bridge, 0.49);
    EXPECT_EQ(Layout::stringSpanY.nut, 0.84);
}

}  // namespace
}  // namespace glimmets

/*
 * Checks the desktop geometry value types. The make factories refuse non-finite components, and
 * rectangle edges are read from a normalised copy that turns a negative width into a positive one
 * by moving the origin.
 */
#include "Foundation/DesktopGeometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace glimmets;

TEST(DesktopGeometry, ConstructorsRejectNonFiniteValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(DesktopPoint::make(3, nan));
    EXPECT_FALSE(DesktopSize::make(-inf, 1));
    EXPECT_FALSE(DesktopRect::make(0, 0, inf, 1));
    // Only finiteness is checked, so a zero width and a negative height still build a rect.
    EXPECT_TRUE(DesktopRect::make(0, 0, 0, -5));
}

TEST(DesktopGeometry, EdgesComeFromTheStandardisedRectangle) {
    // Width −4 at x 10 normalises to x 6, width 4, giving minX 6, maxX 10 and midX 8. The height
    // is positive, so the y edges are unchanged.
    const DesktopRect r{10, 10, -4, 6};
    EXPECT_EQ(r.normalized(), (DesktopRect{6, 10, 4, 6}));
    EXPECT_EQ(r.minX(), 6);
    EXPECT_EQ(r.maxX(), 10);
    EXPECT_EQ(r.midX(), 8);
    EXPECT_EQ(r.minY(), 10);
    EXPECT_EQ(r.maxY(), 16);
    // Equality compares the stored fields, so the raw rect and its normalised copy differ.
    EXPECT_NE(r, r.normalized());
}

TEST(DesktopGeometry, RectangleThatCannotBeStandardisedIsKept) {
    // x + width overflows to −infinity, so normalisation returns the rect unchanged. minX then
    // reports x, while maxX reports the overflowed sum.
    const DesktopRect r{-1.5e308, 0, -1.5e308, 1};
    EXPECT_EQ(r.normalized(), r);
    EXPECT_EQ(r.minX(), -1.5e308);
    EXPECT_TRUE(std::isinf(r.maxX()) && r.maxX() < 0);
}

TEST(DesktopGeometry, NegativeZeroWidthBecomesPositiveZero) {
    // A width of −0.0 leaves x at 5, and the normalised width has no sign bit.
    const DesktopRect r{5, 0, -0.0, 1};
    EXPECT_EQ(r.normalized().x, 5);
    EXPECT_FALSE(std::signbit(r.normalized().width));
}

/*
 * Checks the pure facing and eye-gaze helpers. It covers the sign of a horizontal direction, when
 * art drawn facing one screen side must be mirrored, edge-side raw values, and sorting an offset
 * or a pointer position into a gaze direction using a dead zone and a radius. Each test feeds edge
 * values such as signed zero, NaN and infinity and compares against fixed answers.
 */
#include "Motion/GlimmetFacing.h"
#include "Motion/GlimmetInteractiveEyeGaze.h"

#include "MotionTestValues.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::MotionTestValues;

namespace {
using Gaze = GlimmetInteractiveEyeGaze;
}  // namespace

TEST(GlimmetFacing, UnitFromHorizontalDirection) {
    // Both signed zeros count as no direction; any nonzero value, however small, gives its sign.
    EXPECT_EQ(GlimmetFacing::unit(0), std::nullopt);
    EXPECT_EQ(GlimmetFacing::unit(-0.0), std::nullopt);
    EXPECT_EQ(GlimmetFacing::unit(-0.001), -1);
    EXPECT_EQ(GlimmetFacing::unit(5), 1);
}

TEST(GlimmetFacing, MirroringDependsOnTheArtsNativeFacing) {
    // Art facing screen left is mirrored only when moving right (+1), and art facing right only
    // when moving left.
    EXPECT_TRUE(shouldMirror(GlimmetArtNativeFacing::screenLeft, 1));
    EXPECT_FALSE(shouldMirror(GlimmetArtNativeFacing::screenLeft, -1));
    EXPECT_TRUE(shouldMirror(GlimmetArtNativeFacing::screenRight, -1));
    EXPECT_FALSE(shouldMirror(GlimmetArtNativeFacing::screenRight, 1));
    for (auto art : {GlimmetArtNativeFacing::screenLeft, GlimmetArtNativeFacing::screenRight}) {
        EXPECT_FALSE(shouldMirror(art, 0));
        EXPECT_FALSE(shouldMirror(art, kNaN));
    }
}

TEST(GlimmetFacing, EdgeSideRawValues) {
    // Only -1 and 1 are valid raw values, and rawValue maps each side back, so the two round trip.
    EXPECT_EQ(edgeSideFromRawValue(0), std::nullopt);
    EXPECT_EQ(edgeSideFromRawValue(2), std::nullopt);
    EXPECT_EQ(edgeSideFromRawValue(-1), GlimmetEdgeSide::left);
    EXPECT_EQ(edgeSideFromRawValue(1), GlimmetEdgeSide::right);
    EXPECT_EQ(rawValue(GlimmetEdgeSide::right), 1);
    EXPECT_EQ(rawValue(GlimmetEdgeSide::left), -1);
}

TEST(GlimmetInteractiveEyeGaze, ClassifiesAnOffset) {
    struct Case {
        double h, v, deadzone;
        Gaze expected;
    };
    // The dead zone is inclusive: at 10,10 with a zone of 10 neither axis exceeds it, so the gaze
    // stays center. An infinite offset also counts as 0, and an infinite dead zone behaves like
    // NaN, so 25 exceeds the fallback of 24.
    const Case cases[] = {
        {10, 10, 10, Gaze::center},     // exactly at the dead zone
        {10.5, 10.5, 10, Gaze::right},  // tie goes horizontal
        {-10.5, -10.5, 10, Gaze::left},
        {3, -12, 10, Gaze::down},
        {3, 12, 10, Gaze::up},
        {-30, 5, 10, Gaze::left},
        {kNaN, 30, 10, Gaze::up},     // a non-finite offset counts as 0
        {kInf, 0, 10, Gaze::center},
        {20, 0, kNaN, Gaze::center},  // a non-finite dead zone is 24
        {25, 0, kInf, Gaze::right},
        {0.1, 0, -5, Gaze::right},  // a negative dead zone is 0
        {0, 0, -5, Gaze::center},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classifyEyeGaze(c.h, c.v, c.deadzone), c.expected) << c.h << "," << c.v << " dz " << c.deadzone;
    }
}

TEST(GlimmetInteractiveEyeGaze, ClassifiesAPointerWithinTheRadius) {
    const DesktopPoint eye{100, 100};
    // With the eye at 100,100 and radius 140, x 239 and -39 are 139 away and get classified. x 241
    // is 141 away, outside the radius, so it reads center. Positive y reads as up.
    EXPECT_EQ(classifyEyeGaze(DesktopPoint{239, 100}, eye, 140, 10), Gaze::right);
    EXPECT_EQ(classifyEyeGaze(DesktopPoint{-39, 100}, eye, 140, 10), Gaze::left);
    EXPECT_EQ(classifyEyeGaze(DesktopPoint{241, 100}, eye, 140, 10), Gaze::center);
    EXPECT_EQ(classifyEyeGaze(DesktopPoint{100, 230}, eye, kNaN, 10), Gaze::up);  // radius falls back to 140
    // A zero radius leaves even a 1-point offset outside it.
    EXPECT_EQ(classifyEyeGaze(DesktopPoint{100, 101}, eye, 0, 0), Gaze::center);
    EXPECT_EQ(classifyEyeGaze(DesktopPoint{kInf, 100}, eye, 140, 10), Gaze::center);
    EXPECT_EQ(classifyEyeGaze(DesktopPoint{120, 100}, DesktopPoint{kNaN, 100}, 140, 10), Gaze::center);
}

TEST(GlimmetInteractiveEyeGaze, FlippingSwapsOnlyLeftAndRight) {
    EXPECT_EQ(flippedHorizontally(Gaze::left), Gaze::right);
    EXPECT_EQ(flippedHorizontally(Gaze::right), Gaze::left);
    for (Gaze g : {Gaze::center, Gaze::up, Gaze::down}) EXPECT_EQ(flippedHorizontally(g), g);
}

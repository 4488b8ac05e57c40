/*
 * Checks the rectangle math for placing micro-scenes on the desktop: insetting a display frame to
 * a usable playfield, testing whether a scene rectangle fits inside it, and mapping between unit
 * coordinates and screen points. The cases pin the edge behaviour. The inset is 16 points per side
 * and may leave zero width but not negative width. Containment counts shared edges as inside.
 * Unit-to-screen mapping clamps, while screen-to-unit mapping does not.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Interactions/MicroScenes/MicroSceneGeometry.h"

using namespace glimmets;

TEST(MicroSceneGeometry, UsablePlayfieldInsetsEveryEdge) {
    // Taking 16 from each side turns 1440 by 900 into 1408 by 868 at (16, 16). A 32-wide frame
    // shrinks to exactly zero width and is still returned.
    EXPECT_EQ(MicroSceneGeometry::usablePlayfield({0, 0, 1440, 900}), (DesktopRect{16, 16, 1408, 868}));
    EXPECT_EQ(MicroSceneGeometry::usablePlayfield({100, -50, 32, 40}), (DesktopRect{116, -34, 0, 8}));
    // 31.5 minus 32 is negative, so there is no playfield; a height of 20 fails the same way.
    EXPECT_FALSE(MicroSceneGeometry::usablePlayfield({0, 0, 31.5, 900}));
    EXPECT_FALSE(MicroSceneGeometry::usablePlayfield({0, 0, 900, 20}));
}

TEST(MicroSceneGeometry, NothingFitsInAnEmptyPlayfield) {
    const auto empty = MicroSceneGeometry::usablePlayfield({0, 0, 32, 32});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->width, 0);
    // A zero-width playfield has no area, so even a zero-size or one-point rectangle at its corner
    // is refused.
    EXPECT_FALSE(MicroSceneGeometry::canFit({16, 16, 0, 0}, *empty));
    EXPECT_FALSE(MicroSceneGeometry::canFit({16, 16, 1, 1}, *empty));
}

TEST(MicroSceneGeometry, CanFitNeedsAreasAndContainment) {
    const DesktopRect container{0, 0, 400, 300};
    // Containment includes the edges, so a rectangle fits inside itself.
    EXPECT_TRUE(MicroSceneGeometry::canFit(container, container));
    EXPECT_TRUE(MicroSceneGeometry::canFit({10, 10, 100, 100}, container));
    EXPECT_FALSE(MicroSceneGeometry::canFit({10, 10, 0, 100}, container));
    EXPECT_FALSE(MicroSceneGeometry::canFit({10, 10, 100, 0}, container));
    // 350 plus 100 reaches 450, past the right edge at 400; the next case starts one point above
    // the top.
    EXPECT_FALSE(MicroSceneGeometry::canFit({350, 10, 100, 100}, container));
    EXPECT_FALSE(MicroSceneGeometry::canFit({10, -1, 100, 100}, container));
    EXPECT_FALSE(MicroSceneGeometry::canFit({10, 10, 10, 10}, {0, 0, 0, 300}));
}

TEST(MicroSceneGeometry, MapsBetweenUnitAndScreenPoints) {
    const DesktopRect rect{100, 50, 200, 100};
    // Unit coordinates are clamped to 0...1 before scaling: 1.5 becomes 1, giving x = 100 + 200,
    // and -2 becomes 0, giving y = 50. A NaN coordinate also lands on the origin edge.
    EXPECT_EQ(MicroSceneGeometry::screenPoint(1.5, -2, rect), (DesktopPoint{300, 50}));
    EXPECT_EQ(MicroSceneGeometry::screenPoint(0.5, std::numeric_limits<double>::quiet_NaN(), rect),
              (DesktopPoint{200, 50}));
    EXPECT_EQ(MicroSceneGeometry::localPoint({150, 100}, rect), (DesktopPoint{0.25, 0.5}));
    EXPECT_EQ(MicroSceneGeometry::localPoint({500, 0}, rect), (DesktopPoint{2, -0.5}));  // not clamped
    // A zero-width rectangle maps the point to (0, 0) on both axes, even though it still has
    // height.
    EXPECT_EQ(MicroSceneGeometry::localPoint({150, 100}, {100, 50, 0, 100}), (DesktopPoint{0, 0}));
}

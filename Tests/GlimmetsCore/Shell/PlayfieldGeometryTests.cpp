/*
 * Checks how points map between desktop coordinates and playfield rectangles given as origin and
 * size. Points can be normalised to fractions of a playfield, reprojected into another playfield,
 * or clamped inside one, either alone or as the origin of a whole box.
 */
#include "Hosting/PlayfieldBounds.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

TEST(PlayfieldGeometry, NormaliseAndReprojectBetweenPlayfields) {
    const PlayfieldBounds small{{100, 50, 200, 100}};
    const PlayfieldBounds large{{0, 0, 1000, 500}};
    // (150-100)/200 = 0.25 and (75-50)/100 = 0.25.
    EXPECT_EQ(small.normalize({150, 75}), (PlayfieldNormalizedPoint{0.25, 0.25}));
    EXPECT_EQ(small.normalize({400, 0}), (PlayfieldNormalizedPoint{1.5, -0.5})) << "not clamped";
    // The point normalises in small to 0.25,0.25, which maps to 0.25×1000 = 250 and 0.25×500 = 125
    // in large.
    EXPECT_EQ(large.reproject({150, 75}, small), (DesktopPoint{250, 125}));
    // A standardised rectangle: a negative extent is turned around.
    EXPECT_EQ((PlayfieldBounds{{300, 150, -200, -100}}).normalize({150, 75}), (PlayfieldNormalizedPoint{0.25, 0.25}));

    // A zero-size playfield normalises every point to the centre fraction and maps every point
    // back to its origin.
    const PlayfieldBounds empty{{10, 20, 0, 0}};
    EXPECT_EQ(empty.normalize({999, -5}), (PlayfieldNormalizedPoint{0.5, 0.5}));
    EXPECT_EQ(empty.reproject(PlayfieldNormalizedPoint{0.9, 0.1}), (DesktopPoint{10, 20}));
    EXPECT_EQ(empty.clampPoint({50, 50}), (DesktopPoint{10, 20}));
    EXPECT_EQ(empty.clampOrigin({50, 50}, {1, 1}), (DesktopPoint{10, 20}));
}

TEST(PlayfieldGeometry, ClampPointAndOrigin) {
    const PlayfieldBounds field{{0, 0, 100, 50}};
    // Each coordinate is clamped to a closed range, so 80 becomes the maximum edge, 50.
    EXPECT_EQ(field.clampPoint({-5, 80}), (DesktopPoint{0, 50}));
    struct Case {
        const char* name;
        DesktopPoint origin;
        DesktopSize size;
        DesktopPoint expected;
    };
    // An origin's upper limit is the far edge minus the box size, 100-20 = 80 and 50-20 = 30; a
    // box at least as large as the field is pinned to the near edge, 0.
    const Case cases[] = {
        {"inside stays", {10, 10}, {20, 20}, {10, 10}},
        {"past the maximum edge", {95, 45}, {20, 20}, {80, 30}},
        {"exactly as wide as the playfield", {30, 0}, {100, 10}, {0, 0}},
        {"one point wider", {30, 0}, {101, 10}, {0, 0}},
        {"taller than the playfield", {5, 30}, {10, 60}, {5, 0}},
        {"zero size clamps like a point", {150, -3}, {0, 0}, {100, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(field.clampOrigin(c.origin, c.size), c.expected) << c.name;
}

}  // namespace

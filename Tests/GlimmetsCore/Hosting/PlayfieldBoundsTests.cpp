/*
 * Checks where a glimmet is first placed on the playfield floor and which rectangles the playfield
 * counts as lying inside it.
 */
#include "Hosting/PlayfieldBounds.h"

#include <gtest/gtest.h>

using namespace glimmets;

TEST(GlimmetSpawnOrigin, DefaultFloorOriginCentresWithinThePlayfield) {
    const DesktopRect field{100, 50, 800, 600};
    struct Case {
        const char* name;
        DesktopSize size;
        double offset;
        DesktopPoint expected;
    };
    // In a field from x 100 to 900, a 100-wide body centres at 100 + (800 − 100) / 2 = 450, moves
    // by the offset and is held between 100 and 800; y is the field's 50 plus the last argument,
    // 96, giving 146.
    const Case cases[] = {
        {"centred", {100, 80}, 0, {450, 146}},
        {"offset to the right", {100, 80}, 120, {570, 146}},
        {"past the right edge stops at it", {100, 80}, 1000, {800, 146}},
        {"past the left edge stops at it", {100, 80}, -1000, {100, 146}},
        {"wider than the playfield stands at its left edge", {900, 80}, 300, {100, 146}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlimmetSpawnOrigin::defaultFloorOrigin(field, c.size, c.offset, 96), c.expected) << c.name;
    }
}

TEST(PlayfieldBounds, ContainsOnlyWholeRectangles) {
    // Edges may touch, but poking out by any amount, even half a point, fails.
    const PlayfieldBounds field{{0, 0, 100, 50}};
    EXPECT_TRUE(field.contains({0, 0, 100, 50}));
    EXPECT_TRUE(field.contains({10, 10, 20, 20}));
    EXPECT_FALSE(field.contains({0.5, 0, 100, 50}));
    EXPECT_FALSE(field.contains({-1, 10, 20, 20}));
    EXPECT_FALSE(field.contains({10, 40, 20, 20}));
}

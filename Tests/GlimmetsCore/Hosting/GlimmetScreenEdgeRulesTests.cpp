/*
 * Checks the screen-edge rules against a frame spanning x 0 to 1000 and y 40 to 740: which unit
 * direction pulls a point toward its nearest edge, and which edges a 100 × 80 panel touches.
 */
#include "Hosting/GlimmetScreenEdgeRules.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

const DesktopRect visible{0, 40, 1000, 700};  // x 0…1000, y 40…740

}  // namespace

TEST(GlimmetScreenEdgeRules, ThePullGoesToTheNearestEdgeWithTiesLeftRightBottomTop) {
    struct Case {
        const char* name;
        DesktopPoint point;
        DesktopPoint expected;
    };
    // At equal distances the order is left, right, bottom, top. For example, (100, 140) is 100
    // from both left and bottom, and (500, 390) is 350 from both bottom and top.
    const Case cases[] = {
        {"left", {10, 400}, {-1, 0}},
        {"right", {990, 400}, {1, 0}},
        {"bottom", {500, 50}, {0, -1}},
        {"top", {500, 730}, {0, 1}},
        {"left as near as the bottom", {100, 140}, {-1, 0}},
        {"right as near as the top", {900, 640}, {1, 0}},
        {"bottom as near as the top", {500, 390}, {0, -1}},
        {"outside, beyond the left", {-30, 400}, {-1, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlimmetScreenEdgeRules::pullTowardNearestEdge(c.point, visible), c.expected) << c.name;
    }
}

TEST(GlimmetScreenEdgeRules, EachSideTouchesItsEdgeWithinTheBandOnEitherSide) {
    constexpr DesktopSize size{100, 80};
    struct Case {
        const char* name;
        DesktopPoint origin;
        GlimmetScreenEdgeContacts expected;
    };
    // A side touches within 24 points inside or outside its edge: x 24 and −24 touch, while 24.5
    // does not. An origin 25 below the floor touches nothing.
    const Case cases[] = {
        {"middle", {400, 300}, {}},
        {"left at 24", {24, 300}, {.onLeft = true}},
        {"left at 24.5", {24.5, 300}, {}},
        {"left, hanging out by 24", {-24, 300}, {.onLeft = true}},
        {"right", {1000 - 100 - 20, 300}, {.onRight = true}},
        {"floor and left", {0, 40}, {.onLeft = true, .onFloor = true}},
        {"ceiling", {400, 740 - 80 + 10}, {.onCeiling = true}},
        {"below the floor by 25", {400, 15}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlimmetScreenEdgeRules::contacts(c.origin, size, visible), c.expected) << c.name;
    }
    // A panel as large as the frame touches all four.
    EXPECT_EQ(GlimmetScreenEdgeRules::contacts({0, 40}, {1000, 700}, visible),
              (GlimmetScreenEdgeContacts{true, true, true, true}));
}

/*
 * Checks where a new bone is placed on the floor beside Zuvudo: right of her frame, else left of
 * it, else centred under her, then clamped into the visible frame. Rectangles are an origin plus a
 * size with y growing upward, so the bone's y starts at her bottom edge.
 */
#include "Characters/Zuvudo/ZuvudoBoneSpawnPlacement.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;

TEST(ZuvudoBoneSpawnPlacement, RightThenLeftThenUnderZuvudoInsideTheMargins) {
    struct Case {
        const char* name;
        DesktopRect zuvudo;
        DesktopSize bone;
        DesktopRect visible;
        DesktopPoint expected;
    };
    // These cases use a gap of 12 and a side margin of 4, so 400 + 100 + 12 gives 512. The
    // horizontal clamp applies the right bound last, so 20 - 4 - 24 = -8 beats the left margin of
    // 4. Vertically, the visible bottom is the floor with no margin and the top keeps a margin of
    // 4, giving 800 - 4 - 18 = 778. When the two vertical bounds clash, the bottom wins.
    const std::vector<Case> cases = {
        {"right of her", {400, 100, 100, 120}, {24, 18}, {0, 0, 1000, 800}, {512, 100}},
        // 1012 + 24 passes 996, so the left side.
        {"left at the right edge", {900, 100, 100, 120}, {24, 18}, {0, 0, 1000, 800}, {864, 100}},
        // Right needs 1016 + 24 <= 1006, left needs -36 >= 4: centred, then kept 4 inside the left edge.
        {"under her", {0, 100, 1000, 120}, {24, 18}, {0, 0, 1010, 800}, {488, 100}},
        {"under her, raised to the left margin", {-60, 100, 100, 120}, {24, 18}, {0, 0, 60, 800}, {4, 100}},
        // Narrower than the bone: the right bound wins.
        {"frame narrower than the bone", {0, 100, 20, 120}, {24, 18}, {0, 0, 20, 800}, {-8, 100}},
        {"raised to the visible bottom", {400, 10, 100, 120}, {24, 18}, {0, 40, 1000, 760}, {512, 40}},
        {"kept under the top margin", {400, 790, 100, 120}, {24, 18}, {0, 40, 1000, 760}, {512, 778}},
        {"a frame lower than the bone", {400, 100, 100, 120}, {24, 18}, {0, 40, 1000, 10}, {512, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DesktopPoint origin = ZuvudoBoneSpawnPlacement::floorOrigin(c.zuvudo, c.bone, c.visible, 12);
        EXPECT_DOUBLE_EQ(origin.x, c.expected.x);
        EXPECT_DOUBLE_EQ(origin.y, c.expected.y);
    }
}

/*
 * Checks where the bobblehead is placed beside Zuvudo: ZuvudoGuideSummons::bobbleheadOrigin takes
 * her frame, a 60 x 90 size and the visible frame, and each case gives the origin it must return.
 */
#include "Characters/Zuvudo/ZuvudoGuideSummons.h"

#include <gtest/gtest.h>

#include <vector>

namespace glimmets {
namespace {

TEST(BobbleheadOrigin, RightOfZuvudoElseLeftAndInsideTheVisibleFrame) {
    struct Case {
        const char* name;
        DesktopRect zuvudo;
        DesktopPoint expected;
    };
    const DesktopRect visible{0, 40, 1280, 736};
    // Worked: 400 + 104 + 16 = 520 to her right; at 1200 she leaves no room, so 1200 - 60 - 16 =
    // 1124 on her left.
    const std::vector<Case> cases = {
        {"right of her", {400, 100, 104, 144}, {520, 100}},
        {"left at the right edge", {1200, 100, 80, 144}, {1124, 100}},
        {"left, but not past the visible frame", {30, 100, 1240, 144}, {0, 100}},
        {"up to the visible bottom", {400, 10, 104, 144}, {520, 40}},
        {"down below the visible top", {400, 720, 104, 144}, {520, 686}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZuvudoGuideSummons::bobbleheadOrigin(c.zuvudo, {60, 90}, visible), c.expected);
    }
}

}  // namespace
}  // namespace glimmets

/*
 * Checks how an interaction screen is identified: format writes a visible frame as
 * x:y:width:height with each value truncated toward zero, and visibleFrame takes the visible frame
 * of the screen the panel is mostly on, falls back to the main screen when it is on none, and
 * gives an empty rect when there are no screens.
 */
#include "Runtime/Interaction/GlimmetInteractionScreenIdentifier.h"

#include "../Windowing/WindowingTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using testsupport::FakeScreens;

const GlimmetScreen left{{0, 0, 1920, 1080}, {0, 0, 1920, 1050.7}};
// The right screen's frames carry fractions and a negative y, so truncation toward zero shows:
// 1920.9 becomes 1920 and -200.5 becomes -200.
const GlimmetScreen right{{1920, -200.5, 1280, 1024}, {1920.9, -200.5, 1280, 1000}};

TEST(GlimmetInteractionScreenIdentifier, WritesTheVisibleFrameTruncatedToWholeNumbers) {
    EXPECT_EQ(GlimmetInteractionScreenIdentifier::format(left.visibleFrame), "0:0:1920:1050");
    EXPECT_EQ(GlimmetInteractionScreenIdentifier::format(right.visibleFrame), "1920:-200:1280:1000");
    EXPECT_EQ(GlimmetInteractionScreenIdentifier::format({}), "0:0:0:0");
}

TEST(GlimmetInteractionScreenIdentifier, TakesThePanelsScreenThenTheMainScreenThenNothing) {
    FakeScreens screens({left, right});
    // The main screen is the right one, so a panel off every screen must get the right screen's
    // visible frame.
    screens.setMainIndex(1);
    struct Case {
        DesktopRect panel;
        DesktopRect expected;
    };
    const Case cases[] = {
        {{100, 0, 104, 80}, left.visibleFrame},
        {{2500, 0, 104, 80}, right.visibleFrame},
        {{1900, 0, 104, 80}, right.visibleFrame},   // mostly on the right-hand screen
        {{-5000, 0, 104, 80}, right.visibleFrame},  // on no screen: the main one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlimmetInteractionScreenIdentifier::visibleFrame(screens, c.panel), c.expected) << c.panel.x;
    }
    const FakeScreens none;
    EXPECT_EQ(GlimmetInteractionScreenIdentifier::visibleFrame(none, {100, 0, 104, 80}), DesktopRect{});
}

}  // namespace
}  // namespace glimmets

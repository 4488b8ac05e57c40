/*
 * Checks the sizing math for drawing pose images: fitting an image or its canvas into a target,
 * sizing the character panel around a pose or grab overlay, keeping the body visible, pinning the
 * feet and choosing the rectangle a pose is drawn into. A second group covers the character
 * panel's scale-dependent sizes and body rectangles. Zero and NaN inputs show where each function
 * falls back to an empty size, the input size or rectangle, or NaN.
 */
#include "Rendering/GlimmetPoseLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace glimmets;
namespace Layout = GlimmetPoseLayout;
namespace Panel = GlimmetCharacterPanel;

namespace {
// Used to show that a NaN scale counts as compact and that a NaN height passes through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}

TEST(GlimmetPoseLayout, FittingSizes) {
    // 10 × 20 scaled by min(100/10, 100/20) = 5 gives 50 × 100.
    EXPECT_EQ(Layout::contain({10, 20}, {100, 100}), (DesktopSize{50, 100}));
    // A zero target side yields 0 × 0.
    EXPECT_EQ(Layout::contain({10, 20}, {100, 0}), (DesktopSize{0, 0}));
    EXPECT_EQ(Layout::uniform({10, 20}, {200, 100}, {50, 50}), (DesktopSize{20, 40}));
    EXPECT_EQ(Layout::uniform({10, 20}, {200, 100}, {0, 50}), (DesktopSize{0, 0}));
    // Fill height: the canvas height fills the target whatever the widths.
    EXPECT_EQ(Layout::fillCanvasHeight({30, 40}, {64, 80}, {1, 160}), (DesktopSize{120, 160}));
    EXPECT_EQ(Layout::fillCanvasHeight({30, 40}, {64, 0}, {1, 160}), (DesktopSize{0, 0}));
    // Lock height equals containing the image itself for positive sizes.
    EXPECT_EQ(Layout::lockCanvasHeight({30, 40}, {64, 80}, {100, 100}), Layout::contain({30, 40}, {100, 100}));
    // A zero canvas width or zero target width also yields 0 × 0.
    EXPECT_EQ(Layout::lockCanvasHeight({30, 40}, {0, 80}, {100, 100}), (DesktopSize{0, 0}));
    EXPECT_EQ(Layout::lockCanvasHeight({30, 40}, {64, 80}, {0, 100}), (DesktopSize{0, 0}));
}

TEST(GlimmetPoseLayout, PanelSizes) {
    // The 2 : 1 canvas held at the panel height of 80 is 160 wide.
    EXPECT_EQ(Layout::panelFittingFillHeight({64, 32}, {100, 80}), (DesktopSize{160, 80}));
    // A zero-height canvas leaves the panel size as it is.
    EXPECT_EQ(Layout::panelFittingFillHeight({64, 0}, {100, 80}), (DesktopSize{100, 80}));
    // The height 160 matches 80 × 128 / 64, and the panel width 104 is kept.
    EXPECT_EQ(Layout::panelFittingPose({64, 128}, {999, 64}, {104, 80}), (DesktopSize{104, 160}));
    EXPECT_EQ(Layout::panelFittingPose({64, 128}, {999, 0}, {104, 80}), (DesktopSize{104, 80}));

    // The expected sizes match the panel height times the second argument over the last one, made
    // square by the 64 × 64 canvas. That gives 80 × 0.5 / 0.25 = 160 and 80 × 0.5 / 0.05 = 800.
    // With 80 × 0.25 / 0.5 = 40, the result would fall under the panel, so the panel is kept.
    EXPECT_EQ(Layout::panelForGrabOverlay({104, 80}, 0.5, {64, 64}, 0.25), (DesktopSize{160, 160}));
    EXPECT_EQ(Layout::panelForGrabOverlay({104, 80}, 0.5, {64, 64}, 0), (DesktopSize{800, 800}));  // 0 → 0.05
    EXPECT_EQ(Layout::panelForGrabOverlay({104, 80}, 0.25, {64, 64}, 0.5), (DesktopSize{104, 80}));  // floor
    // A zero-height canvas keeps the panel.
    EXPECT_EQ(Layout::panelForGrabOverlay({104, 80}, 0.5, {64, 0}, 0.25), (DesktopSize{104, 80}));

    EXPECT_EQ(Layout::panelWidth({64, 64}, 20, 43, 32, 64, 10, 2), 52);
    EXPECT_EQ(Layout::panelWidth({64, 64}, 20, 43, 32, 64, 80, 2), 80);  // the minimum wins
    EXPECT_EQ(Layout::panelWidth({64, 64}, 0, 20, 32, 64, 10, 0.5), 129);  // ceil(2 × 64.5), asymmetric body
    // A zero fourth argument gives just the minimum of 10.
    EXPECT_EQ(Layout::panelWidth({64, 64}, 20, 43, 0, 64, 10, 2), 10);
}

TEST(GlimmetPoseLayout, VisibleBodyHeightKeepsTheBodyInsideTheWidenedRectangle) {
    // Body 20…43 on a 64-wide canvas: 12 pixels either side of the centre line.
    EXPECT_EQ(Layout::visibleBodyHeight({64, 64}, 20, 43, 32, {0, 0, 100, 64}, 0), 64);
    EXPECT_EQ(Layout::visibleBodyHeight({64, 64}, 20, 43, 32, {0, 0, 24, 64}, 0), 32);  // t narrowed to 1
    EXPECT_EQ(Layout::visibleBodyHeight({64, 64}, 20, 43, 32, {0, 0, 20, 64}, 2), 32);  // widened by the inset
    // A zero canvas width leaves the full rectangle height of 50.
    EXPECT_EQ(Layout::visibleBodyHeight({0, 64}, 20, 43, 32, {0, 0, 20, 50}, 2), 50);
}

TEST(GlimmetPoseLayout, FeetPinnedBodyRect) {
    const DesktopRect rect{0, 0, 100, 64};
    using Align = Layout::HorizontalBodyAlign;
    // The canvas is drawn at 64 × 2 = 128, and centring puts x at 50 − 64 = −14.
    EXPECT_EQ(Layout::feetPinnedBodyRect({64, 64}, 32, 2, rect, 20, std::nullopt, Align::center, std::nullopt),
              (DesktopRect{-14, -4, 128, 128}));
    // Leading alignment puts body column 20 on the rectangle's left edge: 0 − 20 × 2 = −40.
    EXPECT_EQ(Layout::feetPinnedBodyRect({64, 64}, 32, 2, rect, 20, 43, Align::leading, std::nullopt).x, -40);
    // Trailing alignment puts the end of column 43 on the right edge: 100 − 44 × 2 = 12.
    EXPECT_EQ(Layout::feetPinnedBodyRect({64, 64}, 32, 2, rect, 20, 43, Align::trailing, std::nullopt).x, 12);
    // With column 63 as the last, 100 − 64 × 2 = −28.
    EXPECT_EQ(Layout::feetPinnedBodyRect({64, 64}, 32, 2, rect, 20, std::nullopt, Align::trailing, std::nullopt).x,
              -28);  // missing last column: the canvas's last
    EXPECT_EQ(Layout::feetPinnedBodyRect({64, 64}, 32, 2, rect, 20, 43, Align::leading, 31.0).x, -13);  // anchor wins
    // A zero third argument returns the rectangle unchanged.
    EXPECT_EQ(Layout::feetPinnedBodyRect({64, 64}, 0, 2, rect, 20, 43, Align::center, std::nullopt), rect);
}

TEST(GlimmetPoseLayout, DestinationRect) {
    const DesktopRect rect{10, 20, 100, 80};
    using Pin = Layout::Pin;
    // No canvas: contain, flags ignored.
    for (bool flag : {false, true}) {
        // The pose 20 × 40 contained in 100 × 80 is 40 × 80, centred at x 10 + 30 = 40, whatever
        // the flags.
        EXPECT_EQ(Layout::destinationRect({20, 40}, rect, Pin::feet, std::nullopt, flag, flag),
                  (DesktopRect{40, 20, 40, 80}));
    }
    // Canvas 64 × 40: every pose of the canvas gets the canvas's fit (1.5625), pinned at the top.
    EXPECT_EQ(Layout::destinationRect({32, 20}, rect, Pin::top, DesktopSize{64, 40}, false, false),
              (DesktopRect{35, 68.75, 50, 31.25}));
    // Fill height wins over lock height: the canvas height fills the rectangle.
    EXPECT_EQ(Layout::destinationRect({32, 20}, rect, Pin::feet, DesktopSize{64, 40}, true, true),
              (DesktopRect{-4, 20, 128, 80}));
    // With lock height alone the pose is contained directly: 100/32 = 3.125 gives 100 × 62.5.
    EXPECT_EQ(Layout::destinationRect({32, 20}, rect, Pin::feet, DesktopSize{64, 40}, true, false),
              (DesktopRect{10, 20, 100, 62.5}));
    // A zero-width pose returns the rectangle.
    EXPECT_EQ(Layout::destinationRect({0, 20}, rect, Pin::feet, DesktopSize{64, 40}, false, false), rect);
    // A zero-width canvas gives an empty size at x 60, the rectangle's centre, and y 20.
    EXPECT_EQ(Layout::destinationRect({32, 20}, rect, Pin::feet, DesktopSize{0, 40}, false, false),
              (DesktopRect{60, 20, 0, 0}));
}

TEST(GlimmetCharacterPanel, SizesFollowTheScale) {
    // The switch to enlarged happens at 1.5, and NaN stays compact.
    EXPECT_EQ(Panel::size(1.49), Panel::compact);
    EXPECT_EQ(Panel::size(1.5), Panel::enlarged);
    EXPECT_EQ(Panel::size(kNaN), Panel::compact);
    // These equal 140/104 and 168/80.
    EXPECT_DOUBLE_EQ(Panel::widthScale(2), 1.3461538461538463);
    EXPECT_DOUBLE_EQ(Panel::heightScale(2), 2.1);
    EXPECT_EQ(Panel::heightScale(1), 1);

    // The result is 120 × 1.346… by 80 × 2.1.
    EXPECT_EQ(Panel::displaySize({120, 80}, 2), (DesktopSize{161.53846153846155, 168}));
    EXPECT_EQ(Panel::displaySize({120, 80}, 1), (DesktopSize{120, 80}));
    // At scale 1 the size is raised to at least 104 × 80.
    EXPECT_EQ(Panel::displaySize({90, 60}, 1), (DesktopSize{104, 80}));
    // A NaN width becomes 104 before scaling, giving 140; the height is 90 × 2.1 = 189.
    EXPECT_EQ(Panel::displaySize({kNaN, 90}, 2), (DesktopSize{140, 168 + 10 * 2.1}));
    EXPECT_DOUBLE_EQ(Panel::parachuteBodyHeightFraction, 0.5555555555555556);
    EXPECT_DOUBLE_EQ(Panel::enlargedFillHeightOccupancy, 0.7216494845360825);
}

TEST(GlimmetCharacterPanel, BodyRects) {
    EXPECT_EQ(Panel::parachuteBodyRect({5, 6, 100, 302}), (DesktopRect{5, 6, 100, 121.23711340206185}));
    EXPECT_EQ(Panel::parachuteBodyRect({5, 6, 100, 301.8}), (DesktopRect{5, 6, 100, 80}));
    EXPECT_EQ(Panel::parachuteBodyRect({5, 6, 100, 50}), (DesktopRect{5, 6, 100, 50}));
    // A NaN height passes through.
    EXPECT_TRUE(std::isnan(Panel::parachuteBodyRect({5, 6, 100, kNaN}).height));

    // From a height of 167.5 up, the result is 168 times the fraction, so 84 at 0.5; a height of
    // 167.4 is returned as it is.
    EXPECT_EQ(Panel::groundedDrawBounds({0, 0, 140, 167.5}, 0.5), (DesktopRect{0, 0, 140, 84}));
    EXPECT_EQ(Panel::groundedDrawBounds({0, 0, 140, 167.4}, 0.5), (DesktopRect{0, 0, 140, 167.4}));
    // A fraction of 0 gives 1.68 and a fraction of 3 gives 168, which fits a fraction held between
    // 0.01 and 1.
    EXPECT_DOUBLE_EQ(Panel::groundedDrawBounds({0, 0, 140, 200}, 0).height, 1.68);
    EXPECT_EQ(Panel::groundedDrawBounds({0, 0, 140, 200}, 3).height, 168);
}

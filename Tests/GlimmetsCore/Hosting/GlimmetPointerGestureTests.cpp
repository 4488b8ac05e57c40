/*
 * Checks how the pointer gesture turns press, drag and release samples into reports. In immediate
 * mode the drag begins at the press. In gated mode it begins once the pointer has moved 4 points,
 * and a release without a drag becomes a click. The release velocity is measured from an anchor
 * and is capped.
 */
#include "Hosting/GlimmetPointerGesture.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {
using Kind = GlimmetPointerReport::Kind;
GlimmetPointerReport at(Kind kind, DesktopPoint p, DesktopPoint v = {}) { return {kind, p, v}; }
}  // namespace

TEST(GlimmetPointerGesture, ImmediateDragBeginsAtThePressAndAStillReleaseThrowsWithZeroVelocity) {
    GlimmetPointerGesture gesture(GlimmetPointerGesture::Mode::immediate);
    EXPECT_EQ(gesture.press({10, 10}, 1.0), std::vector{at(Kind::dragBegan, {10, 10})});
    EXPECT_EQ(gesture.release({10, 10}, 1.1), std::vector{at(Kind::released, {10, 10})});
    EXPECT_TRUE(gesture.release({10, 10}, 1.2).empty()) << "no drag, no report";
}

TEST(GlimmetPointerGesture, GatedDragBeginsAtFourPointsAndAReleaseWithoutDragIsAClick) {
    GlimmetPointerGesture gesture(GlimmetPointerGesture::Mode::gated);
    EXPECT_TRUE(gesture.press({0, 0}, 1.0).empty());
    EXPECT_TRUE(gesture.drag({3.9, 0}, 1.01).empty());
    // Crossing the gate reports the drag as beginning at the press point, followed by the current
    // position.
    EXPECT_EQ(gesture.drag({4, 0}, 1.02), (std::vector{at(Kind::dragBegan, {0, 0}), at(Kind::draggedTo, {4, 0})}));
    // The anchor time becomes 1.02 when the drag begins, so 104 points over the 0.1 s to 1.12 give
    // 1040.
    const auto released = gesture.release({104, 0}, 1.12);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].kind, Kind::released);
    EXPECT_NEAR(released[0].velocity.x, 1040, 1e-6);  // from the anchor, restamped when the drag began

    EXPECT_TRUE(gesture.press({0, 0}, 2.0).empty());
    EXPECT_EQ(gesture.release({1, 1}, 2.1), std::vector{at(Kind::clicked, {})});
}

TEST(GlimmetPointerGesture, AGatedDragMayDateItsFirstSampleBackToThePress) {
    GlimmetPointerGesture gesture(GlimmetPointerGesture::Mode::gated, GlimmetPointerGesture::AnchorTime::press);
    EXPECT_TRUE(gesture.press({0, 0}, 1.0).empty());
    EXPECT_TRUE(gesture.drag({2, 0}, 1.02).empty());
    EXPECT_EQ(gesture.drag({6, 0}, 1.06), (std::vector{at(Kind::dragBegan, {0, 0}), at(Kind::draggedTo, {6, 0})}));
    const auto released = gesture.release({10, 0}, 1.1);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_NEAR(released[0].velocity.x, 100, 1e-6) << "10 points in the 0.1 s since the press";
}

TEST(GlimmetPointerGesture, ThrowsAreBoundedByTheMaximumSpeed) {
    GlimmetPointerGesture gesture(GlimmetPointerGesture::Mode::immediate);
    gesture.press({0, 0}, 1.0);
    gesture.drag({500, 0}, 1.05);
    // Uncapped, 1000 points in 0.1 s would be 10000 a second; the report is held to 1500.
    const auto released = gesture.release({1000, 0}, 1.1);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_NEAR(released[0].velocity.x, 1500, 1e-6);
}

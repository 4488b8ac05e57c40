/*
 * Checks SquishyPressGesture, which squeezes through its begin and end callbacks and reports drags
 * to the view's delegate. A press begins the squeeze. A release before the pointer has moved 4
 * points ends it and tells the host nothing. Reaching 4 points ends the squeeze and starts a host
 * drag from the press point, with later moves reported as dragged. The release after a drag
 * reports a velocity from recent samples. With no delegate the squeeze still begins and ends.
 */
#include "Characters/SquishyDeskPets/SquishyPressGesture.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "Runtime/Core/GlimmetViewDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmets {
namespace {

using viewtest::RecordingHost;

struct SquishyPressGestureTest : testing::Test {
    // The view needs the application, made before any member.
    bool applicationReady = (testsupport::ensureWidgetApplication(), true);
    RecordingHost host;
    testsupport::BlockView view;
    std::vector<std::string> squeeze;
    // The callbacks only record into squeeze, so tests can check the order of begin and end.
    SquishyPressGesture press{{.begin = [this] { squeeze.push_back("begin"); },
                               .end = [this] { squeeze.push_back("end"); }}};

    // The recording host is attached as the view's delegate; tests that detach it see no host
    // calls.
    SquishyPressGestureTest() { view.setGlimmetDelegate(&host); }
};

TEST_F(SquishyPressGestureTest, AClickSqueezesOnPressAndLetsGoOnReleaseWithoutTellingTheHost) {
    press.press(view, {100, 100}, 1.0);
    EXPECT_EQ(squeeze, (std::vector<std::string>{"begin"}));
    press.release(view, {100, 100}, 1.2);
    EXPECT_EQ(squeeze, (std::vector<std::string>{"begin", "end"}));
    EXPECT_TRUE(host.calls.empty());
}

// Offsets of 3 points and then 2 points from the press stay under the 4-point threshold, so the
// gesture ends as a click.
TEST_F(SquishyPressGestureTest, WanderingThreePointsAndBackIsStillAClick) {
    press.press(view, {100, 100}, 1.0);
    press.drag(view, {103, 100}, 1.05);
    press.drag(view, {100, 102}, 1.1);
    EXPECT_FALSE(press.isDragging());
    press.release(view, {100, 100}, 1.2);
    EXPECT_EQ(squeeze, (std::vector<std::string>{"begin", "end"}));
    EXPECT_TRUE(host.calls.empty());
}

// The second move is 4 points from the press, which starts the drag. The host's began point is the
// press point, not the point where the threshold was crossed.
TEST_F(SquishyPressGestureTest, FourPointsEndTheSqueezeAndTheDragBeginsAtThePressPoint) {
    press.press(view, {100, 100}, 1.0);
    press.drag(view, {102, 100}, 1.05);
    press.drag(view, {104, 100}, 1.1);
    EXPECT_TRUE(press.isDragging());
    EXPECT_EQ(squeeze, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged"}));
    EXPECT_EQ(host.points, (std::vector<DesktopPoint>{{100, 100}, {104, 100}}));
    press.drag(view, {130, 100}, 1.2);
    press.release(view, {160, 100}, 1.3);
    // The sample at 1.1 s lies 0.2 s before the 1.3 s release, outside the 0.12 s window. Only 130
    // at 1.2 s and 160 at 1.3 s count.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "dragged", "released"}));
    EXPECT_EQ(host.releasedAt, (DesktopPoint{160, 100}));
    // The samples of the last 0.12 s: 30 points in 0.1 s.
    EXPECT_NEAR(host.velocity->x, 300, 1e-6);
    EXPECT_NEAR(host.velocity->y, 0, 1e-6);
    EXPECT_EQ(squeeze.size(), 2u) << "the release after a drag does not end a squeeze again";
}

// The 10-point move still crosses the threshold and ends the squeeze. With the delegate detached,
// nothing reaches the recording host.
TEST_F(SquishyPressGestureTest, WithoutAHostTheSqueezeStillFollowsThePress) {
    view.setGlimmetDelegate(nullptr);
    press.press(view, {0, 0}, 1.0);
    press.drag(view, {10, 0}, 1.1);
    press.release(view, {20, 0}, 1.2);
    EXPECT_EQ(squeeze, (std::vector<std::string>{"begin", "end"}));
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace glimmets

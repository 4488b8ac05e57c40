/*
 * Checks that the pointer monitor records left-button down, drag and up events from a fake global
 * source as timestamped marks in desktop space, only between start and stop. It also checks that
 * the monitor keeps a bounded set of the newest marks and that start answers false when global
 * events are unavailable. The fixture injects a clock the test sets by hand and a converter that
 * flips y against 1000.
 */
#include "Runtime/WindowPhysics/WindowObservationPointerMonitor.h"

#include "FakeGlobalPointerButtonSource.h"

#include <gtest/gtest.h>

using namespace glimmets;
using Event = WindowObservationPointerEvent;

namespace {

struct MonitorTest : ::testing::Test {
    std::shared_ptr<FakeGlobalPointerButtonSource> source = std::make_shared<FakeGlobalPointerButtonSource>();
    double clock = 50;
    // The converter maps a source point (10, 900) to desktop (10, 100), which the first expected
    // mark holds. The clock lambda reads the clock field when each event arrives, so changing
    // clock between sends changes sampledAt.
    WindowObservationPointerMonitor monitor{source, [this] { return clock; },
                                            [](double x, double y) { return DesktopPoint{x, 1000 - y}; }};
};

}  // namespace

TEST_F(MonitorTest, RecordsLeftButtonEventsInDesktopSpaceWhileStarted) {
    // A press sent before start must leave no mark; the expected marks begin with the later press
    // at (10, 900).
    source->send(GlobalPointerButtonEvent::down, 1, 1);
    ASSERT_TRUE(monitor.start());
    // A second start still answers true but must not install a second monitor, as the count of one
    // shows.
    EXPECT_TRUE(monitor.start()) << "already installed";
    EXPECT_EQ(source->installedMonitors(), 1);
    source->send(GlobalPointerButtonEvent::down, 10, 900);
    clock = 51;
    source->send(GlobalPointerButtonEvent::dragged, 20, 890);
    source->send(GlobalPointerButtonEvent::up, 30, 880);
    EXPECT_EQ(monitor.marks(), (std::vector<WindowObservationPointerMark>{
                                   {50, Event::leftMouseDown, 10, 100},
                                   {51, Event::leftMouseDragged, 20, 110},
                                   {51, Event::leftMouseUp, 30, 120},
                               }));
    monitor.stop();
    EXPECT_EQ(source->installedMonitors(), 0);
    source->send(GlobalPointerButtonEvent::down, 1, 1);
    EXPECT_EQ(monitor.marks().size(), 3u) << "nothing after the stop";
    ASSERT_TRUE(monitor.start());
    EXPECT_TRUE(monitor.marks().empty()) << "a new start begins empty";
}

TEST_F(MonitorTest, KeepsOnlyTheNewestMarks) {
    ASSERT_TRUE(monitor.start());
    const std::size_t extra = 10;
    // With clock set to i, markCapacity + 10 drags are sent. The ten oldest (sampledAt 0 to 9)
    // must be dropped, so the front mark reads 10 and the back reads markCapacity + 9.
    for (std::size_t i = 0; i < WindowObservationPointerMonitor::markCapacity + extra; ++i) {
        clock = static_cast<double>(i);
        source->send(GlobalPointerButtonEvent::dragged, 0, 0);
    }
    const auto marks = monitor.marks();
    ASSERT_EQ(marks.size(), WindowObservationPointerMonitor::markCapacity);
    EXPECT_EQ(marks.front().sampledAt, static_cast<double>(extra));
    EXPECT_EQ(marks.back().sampledAt, static_cast<double>(WindowObservationPointerMonitor::markCapacity + extra - 1));
}

TEST_F(MonitorTest, StartAnswersFalseWithoutGlobalEvents) {
    source->available = false;
    EXPECT_FALSE(monitor.start());
    EXPECT_FALSE(monitor.isMonitoring());
    // A monitor with no source and empty callbacks must answer false from start rather than fail.
    WindowObservationPointerMonitor none{nullptr, {}, {}};
    EXPECT_FALSE(none.start());
}

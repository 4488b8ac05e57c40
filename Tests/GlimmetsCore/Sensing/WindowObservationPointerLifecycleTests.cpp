/*
 * Checks WindowObservationPointerLifecycle in two ways. Its monitored event names must be the
 * string forms of the three left-button events, in order. Its track must pair each down with what
 * follows. A down then an up is a click, or a drag if a dragged event came between them. A down
 * followed by another down, or by the end of input, is unfinished. Dragged and up events outside a
 * gesture add only to the raw counts, and none events change nothing.
 */
#include "Sensing/WindowObservationPointerLifecycle.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;

namespace {

using E = WindowObservationPointerEvent;

// The increment runs before each push, so times start at 1000.1 and rise by 0.1. The point is
// fixed, so only the event kinds differ between cases.
std::vector<WindowObservationPointerMark> marks(const std::vector<E>& events) {
    std::vector<WindowObservationPointerMark> result;
    double t = 1000;
    for (const E event : events) result.push_back({t += 0.1, event, 10, 20});
    return result;
}

}  // namespace

TEST(WindowObservationPointerLifecycle, MonitorsTheThreeLeftButtonEventsByName) {
    // The size is asserted first so the index reads below stay in range.
    ASSERT_EQ(WindowObservationPointerLifecycle::monitoredEvents.size(), 3u);
    EXPECT_EQ(WindowObservationPointerLifecycle::monitoredEvents[0], toString(E::leftMouseDown));
    EXPECT_EQ(WindowObservationPointerLifecycle::monitoredEvents[1], toString(E::leftMouseDragged));
    EXPECT_EQ(WindowObservationPointerLifecycle::monitoredEvents[2], toString(E::leftMouseUp));
}

TEST(WindowObservationPointerLifecycle, CountsClicksDragsAndUnfinishedGestures) {
    struct Case {
        const char* name;
        std::vector<E> events;
        WindowObservationPointerTrack expected;  // down, dragged, up, drags, clicks, unfinished
    };
    // In "a dragged press cut off, then a click", the first press is left unfinished, so its
    // dragged event counts only as raw and no drag is recorded.
    const Case cases[] = {
        {"nothing", {}, {0, 0, 0, 0, 0, 0}},
        {"click", {E::leftMouseDown, E::leftMouseUp}, {1, 0, 1, 0, 1, 0}},
        {"drag", {E::leftMouseDown, E::leftMouseDragged, E::leftMouseDragged, E::leftMouseUp}, {1, 2, 1, 1, 0, 0}},
        {"down, down, up", {E::leftMouseDown, E::leftMouseDown, E::leftMouseUp}, {2, 0, 1, 0, 1, 1}},
        {"a dragged press cut off, then a click",
         {E::leftMouseDown, E::leftMouseDragged, E::leftMouseDown, E::leftMouseUp},
         {2, 1, 1, 0, 1, 1}},
        {"a single down", {E::leftMouseDown}, {1, 0, 0, 0, 0, 1}},
        {"a lone dragged", {E::leftMouseDragged}, {0, 1, 0, 0, 0, 0}},
        {"a lone up", {E::leftMouseUp}, {0, 0, 1, 0, 0, 0}},
        {"drag outside a gesture, then a click", {E::leftMouseDragged, E::leftMouseDown, E::leftMouseUp},
         {1, 1, 1, 0, 1, 0}},
        {"none events change nothing", {E::none, E::leftMouseDown, E::none, E::leftMouseUp, E::none},
         {1, 0, 1, 0, 1, 0}},
        {"an up after the gesture ended", {E::leftMouseDown, E::leftMouseUp, E::leftMouseUp}, {1, 0, 2, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowObservationPointerLifecycle::track(marks(c.events)), c.expected);
    }
}

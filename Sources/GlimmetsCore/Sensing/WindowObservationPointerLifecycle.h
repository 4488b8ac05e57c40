#pragma once

#include "Sensing/WindowObservationSample.h"

#include <array>
#include <string_view>
#include <vector>

namespace glimmets {

// Left-button gestures in a run of pointer marks.
struct WindowObservationPointerTrack {
    int downCount = 0;
    int draggedCount = 0;
    int upCount = 0;
    int completedDrags = 0;      // gestures that saw a drag before their release
    int clicksWithoutDrag = 0;   // gestures released without a drag
    int unfinishedGestures = 0;  // cut off by a new press, or still open at the end

    bool operator==(const WindowObservationPointerTrack&) const = default;
};

namespace WindowObservationPointerLifecycle {

// The global pointer events that the left-button monitor watches, in this order.
inline constexpr std::array<std::string_view, 3> monitoredEvents{"leftMouseDown", "leftMouseDragged",
                                                                 "leftMouseUp"};

// Counts the events and the gestures they make, in the given order.
WindowObservationPointerTrack track(const std::vector<WindowObservationPointerMark>& marks);

}  // namespace WindowObservationPointerLifecycle

}  // namespace glimmets

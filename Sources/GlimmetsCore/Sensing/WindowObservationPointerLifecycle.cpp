/*
 * Walks the pointer marks once, counting each event kind and folding the events into gestures. A
 * press opens a gesture, a drag inside it marks it dragged, and a release closes it as a drag or
 * as a click.
 */
#include "Sensing/WindowObservationPointerLifecycle.h"

namespace glimmets {

WindowObservationPointerTrack WindowObservationPointerLifecycle::track(
    const std::vector<WindowObservationPointerMark>& marks) {
    WindowObservationPointerTrack result;
    bool inGesture = false;
    bool dragged = false;
    for (const auto& mark : marks) {
        switch (mark.event) {
        case WindowObservationPointerEvent::none: break;
        case WindowObservationPointerEvent::leftMouseDown:
            // A second press before a release counts the open gesture as unfinished and starts a
            // fresh one.
            if (inGesture) ++result.unfinishedGestures;
            ++result.downCount;
            inGesture = true;
            dragged = false;
            break;
        case WindowObservationPointerEvent::leftMouseDragged:
            // Drags are counted even outside a gesture but mark one only when it is open.
            ++result.draggedCount;
            if (inGesture) dragged = true;
            break;
        case WindowObservationPointerEvent::leftMouseUp:
            ++result.upCount;
            // A release with no open gesture counts in upCount and completes nothing.
            if (inGesture) {
                if (dragged) {
                    ++result.completedDrags;
                } else {
                    ++result.clicksWithoutDrag;
                }
            }
            inGesture = false;
            dragged = false;
            break;
        }
    }
    // A gesture still open after the last mark counts as unfinished.
    if (inGesture) ++result.unfinishedGestures;
    return result;
}

}  // namespace glimmets

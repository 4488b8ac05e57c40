/*
 * Tracks one press. recordPress sets the anchor, and update reports began once, when the pointer
 * first lies threshold or more from it, and dragging after that. end clears both and says whether
 * the press was a click.
 */
#include "GlimmetPressDragGate.h"

#include <cmath>

namespace glimmets {

void GlimmetPressDragGate::recordPress(DesktopPoint point) {
    anchor = point;
    dragStarted = false;
}

GlimmetPressDragGate::Phase GlimmetPressDragGate::update(DesktopPoint point) {
    // The drag stays started until end, even if the pointer returns to the anchor.
    if (dragStarted) return Phase::dragging();
    if (!anchor) return Phase::waiting();
    const double distance = std::hypot(point.x - anchor->x, point.y - anchor->y);
    if (distance >= threshold) {
        dragStarted = true;
        return Phase::began(*anchor);
    }
    return Phase::waiting();
}

bool GlimmetPressDragGate::end() {
    const bool wasClick = !dragStarted;
    anchor.reset();
    dragStarted = false;
    return wasClick;
}

}  // namespace glimmets

#include "GlimmetViewPointer.h"

#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/Input/GlimmetPointerSource.h"

#include <QMouseEvent>

#include <chrono>

namespace glimmets {

namespace {

// The event carries the global pointer location at the time of the event; asking the window system
// again (QCursor::pos) would cost a round trip to the X server for every move of a drag.
DesktopPoint locationOf(const QMouseEvent& event) { return GlimmetPointerSource::desktopPoint(event.globalPosition()); }

}  // namespace

double GlimmetViewPointer::uptime() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool GlimmetViewPointer::mousePress(GlimmetContentView& view, const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) return false;
    deliver(view, gesture_.press(locationOf(event), uptime()));
    return true;
}

bool GlimmetViewPointer::mouseMove(GlimmetContentView& view, const QMouseEvent& event) {
    if (!event.buttons().testFlag(Qt::LeftButton)) return false;
    deliver(view, gesture_.drag(locationOf(event), uptime()));
    return true;
}

bool GlimmetViewPointer::mouseRelease(GlimmetContentView& view, const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) return false;
    deliver(view, gesture_.release(locationOf(event), uptime()));
    return true;
}

void GlimmetViewPointer::deliver(GlimmetContentView& view, const std::vector<GlimmetPointerReport>& reports) {
    for (const GlimmetPointerReport& report : reports) {
        if (report.kind == GlimmetPointerReport::Kind::clicked && clickHandler_) {
            clickHandler_(view);
            continue;
        }
        // A host that went away makes every report a no-op; the gesture itself still advanced.
        GlimmetViewDelegate* host = view.glimmetDelegate();
        if (!host) return;
        switch (report.kind) {
        case GlimmetPointerReport::Kind::dragBegan:
            if (willBeginDrag_) willBeginDrag_(view);
            host->glimmetViewDidBeginDrag(view, report.point);
            break;
        case GlimmetPointerReport::Kind::draggedTo:
            host->glimmetViewDidDragTo(view, report.point);
            break;
        case GlimmetPointerReport::Kind::released:
            host->glimmetViewDidRelease(view, report.point, report.velocity);
            break;
        case GlimmetPointerReport::Kind::clicked:
            if (!acceptsClick_ || acceptsClick_(view)) host->glimmetViewDidClickWithoutDrag(view);
            break;
        }
    }
}

}  // namespace glimmets

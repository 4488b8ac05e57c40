/*
 * Translates a gated pointer gesture's reports into host delegate calls and fires the squeeze
 * callbacks around them. Press fires begin after delivering the gesture's press reports. End fires
 * on the first dragBegan or on a click, never directly from release.
 */
#include "SquishyPressGesture.h"

#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetViewDelegate.h"

namespace glimmets {

void SquishyPressGesture::press(GlimmetContentView& view, DesktopPoint point, double time) {
    deliver(view, gesture_.press(point, time));
    // begin runs after the press reports are delivered, so anything the press itself reports
    // reaches the host first.
    if (squeeze_.begin) squeeze_.begin();
}

void SquishyPressGesture::drag(GlimmetContentView& view, DesktopPoint point, double time) {
    deliver(view, gesture_.drag(point, time));
}

void SquishyPressGesture::release(GlimmetContentView& view, DesktopPoint point, double time) {
    deliver(view, gesture_.release(point, time));
}

void SquishyPressGesture::deliver(GlimmetContentView& view, const std::vector<GlimmetPointerReport>& reports) {
    for (const GlimmetPointerReport& report : reports) {
        // The delegate is fetched for each report, so a report handled after the delegate changes
        // goes to the new one, and a missing delegate only skips the host calls.
        GlimmetViewDelegate* host = view.glimmetDelegate();
        switch (report.kind) {
        case GlimmetPointerReport::Kind::dragBegan:
            // The squeeze ends before the host hears that the drag began, so the model leaves its
            // squeeze before it is grabbed.
            if (squeeze_.end) squeeze_.end();
            if (host) host->glimmetViewDidBeginDrag(view, report.point);
            break;
        case GlimmetPointerReport::Kind::draggedTo:
            if (host) host->glimmetViewDidDragTo(view, report.point);
            break;
        case GlimmetPointerReport::Kind::released:
            if (host) host->glimmetViewDidRelease(view, report.point, report.velocity);
            break;
        case GlimmetPointerReport::Kind::clicked:
            // A squishy creature has no click reaction: the release only lets go of the squeeze.
            if (squeeze_.end) squeeze_.end();
            break;
        }
    }
}

}  // namespace glimmets

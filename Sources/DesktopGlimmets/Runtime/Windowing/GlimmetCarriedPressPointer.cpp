/*
 * At each left press, chooses between an immediate gesture for a free object and a gated one for a
 * carried object, then routes the moves and the release to whichever was chosen. A carried press
 * also starts a throw sample at the press point and time, used if the act frees the object before
 * any drag.
 */
#include "Runtime/Windowing/GlimmetCarriedPressPointer.h"

#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/Input/GlimmetPointerSource.h"

#include <QMouseEvent>

namespace glimmets {

bool GlimmetCarriedPressPointer::mousePress(GlimmetContentView& view, const QMouseEvent& event, bool carried) {
    if (event.button() != Qt::LeftButton) return false;
    pressed_ = carried ? &gated_ : &immediate_;
    if (carried) pressSamples_.reset(GlimmetPointerSource::desktopPoint(event.globalPosition()), GlimmetViewPointer::uptime());
    return pressed_->mousePress(view, event);
}

bool GlimmetCarriedPressPointer::mouseMove(GlimmetContentView& view, const QMouseEvent& event) {
    // Moves go to the pointer chosen at the last left press, whatever the button; before any press
    // that is the immediate one.
    return pressed_->mouseMove(view, event);
}

bool GlimmetCarriedPressPointer::mouseRelease(GlimmetContentView& view, const QMouseEvent& event, bool carried) {
    if (event.button() != Qt::LeftButton) return false;
    // Only the gated path can count as freed: pressed while carried, no drag started, and no
    // longer carried at the release.
    const bool freedWithoutDrag = pressed_ == &gated_ && !gated_.isDragging() && !carried;
    if (!freedWithoutDrag || freedRelease_ == FreedRelease::click) return pressed_->mouseRelease(view, event);
    // Pressed while carried, let go by the act meanwhile, not dragged: a throw, never a click. A fresh
    // gesture forgets the press.
    gated_ = gatedPointer();
    pressed_ = &immediate_;
    const DesktopPoint point = GlimmetPointerSource::desktopPoint(event.globalPosition());
    // The release point joins the press sample, so the estimate spans the press to the release.
    pressSamples_.append(point, GlimmetViewPointer::uptime());
    if (GlimmetViewDelegate* host = view.glimmetDelegate()) host->glimmetViewDidRelease(view, point, pressSamples_.estimate());
    return true;
}

}  // namespace glimmets

/*
 * Passes the view's mouse events to its GlimmetCarriedPressPointer, along with whether the object
 * is carried at the press and at the release, and falls back to the base view's handling whenever
 * the pointer reports that it did not handle the event.
 */
#include "Runtime/Windowing/GlimmetCarriedPressContentView.h"

#include <QMouseEvent>

namespace glimmets {

void GlimmetCarriedPressContentView::mousePressEvent(QMouseEvent* event) {
    if (!pointer_.mousePress(*this, *event, isCarried())) GlimmetContentView::mousePressEvent(event);
}

void GlimmetCarriedPressContentView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void GlimmetCarriedPressContentView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event, isCarried())) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets

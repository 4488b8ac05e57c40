/*
 * Sends mouse press, move and release to the view's GlimmetViewPointer first. The base view
 * handles an event only when the pointer does not take it.
 */
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <QMouseEvent>

namespace glimmets {

// A false from the pointer means not handled, as for a right press, which then reaches
// GlimmetContentView.
void GlimmetPointerContentView::mousePressEvent(QMouseEvent* event) {
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void GlimmetPointerContentView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void GlimmetPointerContentView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets

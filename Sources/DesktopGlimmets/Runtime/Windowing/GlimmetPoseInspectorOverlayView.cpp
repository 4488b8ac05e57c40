/*
 * A transparent child that draws a pose inspection over the widget it covers, optionally on a flat
 * light-grey backdrop. It follows the covered widget's size through an event filter and lets all
 * mouse input through.
 */
#include "GlimmetPoseInspectorOverlayView.h"

#include "Runtime/Rendering/GlimmetPoseInspectorDrawing.h"

#include <QEvent>
#include <QPainter>

namespace glimmets {

GlimmetPoseInspectorOverlayView::GlimmetPoseInspectorOverlayView(QWidget& covered) : QWidget(&covered) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(covered.rect());
    covered.installEventFilter(this);
    // Raised so it draws above the covered widget's other children.
    raise();
}

void GlimmetPoseInspectorOverlayView::setFillsBackdrop(bool fills) {
    fillsBackdrop_ = fills;
    // With the backdrop every pixel is painted, so Qt may skip drawing what lies beneath.
    setAttribute(Qt::WA_OpaquePaintEvent, fills);
}

bool GlimmetPoseInspectorOverlayView::eventFilter(QObject* watched, QEvent* event) {
    // Only the parent's resizes matter here. The event is not consumed, so the parent still
    // handles it.
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void GlimmetPoseInspectorOverlayView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (fillsBackdrop_) painter.fillRect(rect(), QColor::fromRgbF(0.92, 0.92, 0.92));
    // Without a stem nothing is drawn, apart from the backdrop when it is on.
    if (stem_) GlimmetPoseInspectorDrawing::draw(painter, *stem_, QRectF(rect()));
}

}  // namespace glimmets

/*
 * Draws the paratrooper in design points scaled to the panel: a tall frame with the canopy while
 * the parachute is open, a short body-only one otherwise. The presentation it draws changes only
 * through GlimmetViewDirty, which also schedules the repaint. Mouse events go to the shared
 * pointer handler first and reach the base class only when it declines them.
 */
#include "GlimmetView.h"

#include "GlimmetViewDirty.h"
#include "Hosting/GlimmetBehavior.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace glimmets {

// Only the painted shapes show; the rest of the panel stays transparent.
GlimmetView::GlimmetView() { setAttribute(Qt::WA_TranslucentBackground); }

DesktopSize GlimmetView::preferredSize() const {
    // The height follows the last applied presentation, so the panel's size changes when the
    // parachute opens or closes.
    return {designWidth, presentation_.isParachuteVisible ? parachuteHeight : bodyHeight};
}

void GlimmetView::applyBehavior(const GlimmetBehavior& behavior) {
    // apply copies into stored_ only on a change, and presentation_ is updated from it then, so an
    // unchanged presentation leaves both fields and the screen alone.
    if (GlimmetViewDirty::apply(*this, behavior.presentation(), stored_)) presentation_ = stored_;
}

GlimmetEdgeInsets GlimmetView::contactFrameInsets() const {
    // Only the top inset depends on the parachute; the sides and the bottom stay fixed.
    return {presentation_.isParachuteVisible ? 24.48 : 13.6, 22.88, 0, 22.88};
}

void GlimmetView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Drawn in design points, scaled to the panel.
    const DesktopSize design = preferredSize();
    // For example, a 208 × 288 panel with the parachute open (design 104 × 144) draws at scale 2
    // on both axes.
    painter.scale(width() / design.width, height() / design.height);
    // 64 with the parachute open (144 − 80), 0 without, so body coordinates are the same in both
    // frames.
    const double top = design.height - bodyHeight;  // the body stands in the bottom 80 points
    const QColor olive(86, 104, 58);
    const QColor skin(232, 188, 150);
    if (presentation_.isParachuteVisible) {
        QPainterPath canopy;
        canopy.moveTo(12, 36);
        canopy.cubicTo(20, 0, 84, 0, 92, 36);
        canopy.closeSubpath();
        painter.fillPath(canopy, QColor(226, 92, 64));
        painter.setPen(QPen(QColor(60, 60, 60), 1));
        painter.drawLine(QPointF(14, 36), QPointF(46, top + 30));
        painter.drawLine(QPointF(90, 36), QPointF(58, top + 30));
    }
    // A landing crouch lowers the body by up to 6 points.
    const double crouch = presentation_.landing ? 6 * (1 - presentation_.landingProgress) : 0;
    painter.fillRect(QRectF(44, top + 16 + crouch, 16, 14), skin);
    // The torso shrinks by the crouch, so its bottom stays at top + 58 where the legs start.
    painter.fillRect(QRectF(38, top + 30 + crouch, 28, 28 - crouch), olive);
    painter.fillRect(QRectF(40, top + 58, 9, 22), olive.darker(130));
    painter.fillRect(QRectF(55, top + 58, 9, 22), olive.darker(130));
}

void GlimmetView::mousePressEvent(QMouseEvent* event) {
    // Events the pointer handler declines, such as other buttons, go to the base class.
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void GlimmetView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void GlimmetView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets

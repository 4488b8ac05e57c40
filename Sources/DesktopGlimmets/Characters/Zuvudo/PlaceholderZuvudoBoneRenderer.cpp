/*
 * Draws the placeholder bone as one flat rounded bar sized and placed by fractions of the
 * rectangle, so it scales with the view. draw takes its shape from barRect and its colour from
 * barColour, the same values tests read.
 */
#include "PlaceholderZuvudoBoneRenderer.h"

#include <QPainter>
#include <QPainterPath>

namespace glimmets {

QColor PlaceholderZuvudoBoneRenderer::barColour() { return QColor::fromRgbF(0.92f, 0.92f, 0.92f); }

QRectF PlaceholderZuvudoBoneRenderer::barRect(const QRectF& rect) {
    const double w = rect.width();
    const double h = rect.height();
    const double height = 0.28 * h;
    // For a 100 by 50 rectangle at the origin: height 14, x 50 − 32 = 18, y 50 − 9 − 14 = 27,
    // width 64.
    return QRectF(rect.center().x() - 0.32 * w, rect.bottom() - 0.18 * h - height, 0.64 * w, height);
}

void PlaceholderZuvudoBoneRenderer::draw(QPainter& painter, ZuvudoBoneState, const QRectF& rect) const {
    if (!painter.isActive()) return;
    const QRectF bar = barRect(rect);
    const double radius = 0.4 * bar.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(barColour());
    painter.drawRoundedRect(bar, radius, radius);
    painter.restore();
}

}  // namespace glimmets

/*
 * Draws the placeholder: saves the painter, mirrors it for facing, fills the inset body as an oval
 * or rounded rectangle in the figure's colour with no outline, lets a subclass add details in the
 * same painter, then restores.
 */
#include "TinyKaijuPlaceholderRenderer.h"

#include <QPainter>
#include <algorithm>

namespace glimmets {

QRectF TinyKaijuPlaceholderRenderer::bodyRect(const QRectF& rect) const {
    // A widthInset of 0.2 on a 100-wide rect takes 20 off each side, leaving 60; insets above 0.5
    // would go negative and are clamped to 0.
    const double dx = rect.width() * figure_.widthInset;
    const double dy = rect.height() * figure_.heightInset;
    return QRectF(rect.x() + dx, rect.y() + dy, std::max(rect.width() - 2 * dx, 0.0),
                  std::max(rect.height() - 2 * dy, 0.0));
}

void TinyKaijuPlaceholderRenderer::draw(QPainter& painter, const TinyKaijuPresentation& presentation,
                                        const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    mirrorForFacing(painter, presentation.facing, rect);
    const QRectF body = bodyRect(rect);
    painter.setPen(Qt::NoPen);
    painter.setBrush(figure_.colour);
    if (figure_.shape == Shape::oval) {
        painter.drawEllipse(body);
    } else {
        painter.drawRoundedRect(body, figure_.cornerRadius, figure_.cornerRadius);
    }
    drawDetails(painter, body, rect, presentation);
    painter.restore();
}

}  // namespace glimmets

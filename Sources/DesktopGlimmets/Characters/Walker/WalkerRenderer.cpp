/*
 * Maps a view's Qt rectangle into the placeholder's y-up space, origin at the bottom-left, mirrors
 * it when the subclass asks, then hands painting to paintFigure.
 */
#include "Characters/Walker/WalkerRenderer.h"

#include <QPainter>

namespace glimmets {

void WalkerPlaceholderRenderer::draw(QPainter& painter, const WalkerPresentation& presentation,
                                     const QRectF& bounds) const {
    if (!painter.isActive()) return;
    painter.save();
    // Translating to the bottom-left and then flipping y puts y = 0 on the bottom edge, growing
    // upward.
    painter.translate(bounds.left(), bounds.bottom());
    painter.scale(1, -1);
    if (mirrors(presentation.facing)) {
        // Translating by the width before flipping x mirrors about the centre: x maps to width −
        // x.
        painter.translate(bounds.width(), 0);
        painter.scale(-1, 1);
    }
    painter.setPen(Qt::NoPen);
    paintFigure(painter, presentation, QRectF(0, 0, bounds.width(), bounds.height()));
    painter.restore();
}

}  // namespace glimmets

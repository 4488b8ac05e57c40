/*
 * Paints the Noir Agent's placeholder inside an inset of the panel and names his five stills for
 * the shared walker pixel-art renderer.
 */
#include "Characters/NoirAgent/NoirAgentView.h"

#include <QPainter>

namespace glimmets {

void PlaceholderNoirAgentRenderer::paintFigure(QPainter& painter, const WalkerPresentation& presentation,
                                               const QRectF& r) const {
    // Insets 28 points left and right and 8 top and bottom, so a 112 × 168 panel leaves a 56 × 152
    // coat.
    const QRectF figure = r.adjusted(28, 8, -28, -8);
    const QPointF mid = figure.center();
    const double top = figure.bottom();  // y grows upward here
    painter.setBrush(coat());
    painter.drawRoundedRect(figure, 10, 10);
    painter.setBrush(shirt());
    painter.drawRect(QRectF(mid.x() - 8, mid.y(), 16, 22));
    // Shut eyes skip both ellipses and leave only the coat and shirt front.
    if (presentation.eyesClosed) return;
    painter.setBrush(eyes());
    painter.drawEllipse(QRectF(mid.x() - 10, top - 28, 6, 4));
    painter.drawEllipse(QRectF(mid.x() + 4, top - 28, 6, 4));
}

WalkerArtStems PixelArtNoirAgentRenderer::artStems() {
    return {.idle = "noir-agent-idle",
            .idleBlink = "noir-agent-idle-blink",
            .grabbed = "noir-agent-grabbed",
            .flying = "noir-agent-flying",
            .landing = "noir-agent-landing"};
}

}  // namespace glimmets

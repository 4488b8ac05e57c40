/*
 * Supplies the Beaker's placeholder figure and its pixel-art stem names. The placeholder squashes
 * vertically by walker state and draws a round body with a mouth. It adds open eyes, or two lines
 * while blinking. The pixel-art side only names the five sprites and marks them as facing
 * screen-left.
 */
#include "Characters/Beaker/BeakerRenderers.h"

#include <QPainter>
#include <QPen>

namespace glimmets {

// Landing squashes most, to 0.75; a value outside the switch draws unsquashed.
double PlaceholderBeakerRenderer::squash(WalkerState state) {
    switch (state) {
    case WalkerState::idle:
    case WalkerState::walking: return 1.0;
    case WalkerState::grabbed: return 0.88;
    case WalkerState::flying: return 0.92;
    case WalkerState::landing: return 0.75;
    }
    return 1.0;
}

void PlaceholderBeakerRenderer::paintFigure(QPainter& painter, const WalkerPresentation& presentation,
                                            const QRectF& r) const {
    painter.scale(1, squash(presentation.state));  // about the bottom edge, y = 0
    // The body is inset 18 horizontally and 10 vertically; the eye and mouth offsets are fixed
    // distances from its centre and do not scale with the view.
    const QRectF body = r.adjusted(18, 10, -18, -10);
    const double cx = body.center().x();
    const double cy = body.center().y();
    painter.setBrush(body_);
    painter.drawEllipse(body);
    painter.setBrush(mouth());
    painter.drawEllipse(QRectF(cx - 6, cy + 8, 12, 6));
    // Closed eyes replace the whites and pupils, hence the early return.
    if (presentation.eyesClosed) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(QPointF(cx - 14, cy + 14), QPointF(cx - 6, cy + 14));
        painter.drawLine(QPointF(cx + 6, cy + 14), QPointF(cx + 14, cy + 14));
        return;
    }
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(cx - 16, cy + 10, 10, 10));
    painter.drawEllipse(QRectF(cx + 6, cy + 10, 10, 10));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(cx - 13, cy + 13, 4, 4));
    painter.drawEllipse(QRectF(cx + 9, cy + 13, 4, 4));
}

WalkerArtStems PixelArtBeakerRenderer::artStems() {
    return {.idle = "beaker-idle",
            .idleBlink = "beaker-idle-blink",
            .grabbed = "beaker-grabbed",
            .flying = "beaker-flying",
            .landing = "beaker-landing",
            .nativeFacing = GlimmetArtNativeFacing::screenLeft};
}

}  // namespace glimmets

/*
 * Draws the Chibi's placeholder figure and names its pixel-art picture stems.
 */
#include "Characters/CaffeinatedChibi/CaffeinatedChibiView.h"

#include <QPainter>

namespace glimmets {

void PlaceholderCaffeinatedChibiRenderer::paintFigure(QPainter& painter, const WalkerPresentation& presentation,
                                                      const QRectF& r) const {
    // The body is inset 22 on the left and right and 8 at the top and bottom; for example, a 100 ×
    // 80 rectangle gives a 56 × 64 body.
    const QRectF bodyRect = r.adjusted(22, 8, -22, -8);
    const QPointF c = bodyRect.center();
    painter.setBrush(body());
    painter.drawRoundedRect(bodyRect, 8, 8);
    // The 32 × 22 cup is centred horizontally on the body, its top 8 above the body's centre.
    const QRectF cupRect(c.x() - 16, c.y() - 8, 32, 22);
    painter.setBrush(cup());
    painter.drawRoundedRect(cupRect, 4, 4);
    if (presentation.sipping) {
        painter.setBrush(coffee());
        // The coffee is an ellipse inset 6 on every side, 20 × 10 inside the cup.
        painter.drawEllipse(cupRect.adjusted(6, 6, -6, -6));
    }
}

WalkerArtStems PixelArtCaffeinatedChibiRenderer::artStems() {
    // The walk frame count comes from the tuning, so renderer and model use the same number.
    return {.idle = "caffeinated-chibi-idle",
            .grabbed = "caffeinated-chibi-grabbed",
            .flying = "caffeinated-chibi-flying",
            .landing = "caffeinated-chibi-landing",
            .sip = "caffeinated-chibi-sip",
            .walkPrefix = "caffeinated-chibi-walk",
            .walkFrameCount = CaffeinatedChibiTuning::walkFrameCount};
}

}  // namespace glimmets

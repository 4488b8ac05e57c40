#include "Characters/Grok/GrokView.h"

#include <QPainter>

namespace glimmets {

void PlaceholderGrokRenderer::paintFigure(QPainter& painter, const WalkerPresentation& presentation,
                                          const QRectF& r) const {
    const QRectF bodyRect = r.adjusted(22, 8, -22, -8);
    const double cx = bodyRect.center().x();
    const double top = bodyRect.bottom();  // y grows upward here
    painter.setBrush(body());
    painter.drawRoundedRect(bodyRect, 12, 12);
    painter.setBrush(band());
    painter.drawRoundedRect(QRectF(bodyRect.left() + 4, top - 34, bodyRect.width() - 8, 22), 6, 6);
    if (presentation.eyesClosed) return;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(cx - 8, top - 26, 5, 4));
    painter.drawEllipse(QRectF(cx + 4, top - 26, 5, 4));
}

WalkerArtStems PixelArtGrokRenderer::artStems() {
    return {.idle = "grok-idle",
            .idleBlink = "grok-idle-blink",
            .grabbed = "grok-grabbed",
            .flying = "grok-flying",
            .landing = "grok-landing",
            .walkPrefix = "grok-walk",
            .walkFrameCount = GrokTuning::walkFrameCount,
            .layout = WalkerArtStems::Layout::croppedOrPoseCanvas};
}

}  // namespace glimmets

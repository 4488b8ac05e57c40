#include "ZuzoroRozavPlaceholderRenderer.h"

#include <QPainter>
#include <QPainterPath>

namespace glimmets {

void ZuzoroRozavPlaceholderRenderer::draw(QPainter& painter, const ZuzoroRozavPresentation& presentation,
                                          const QRectF& rect) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    mirrorForFacing(painter, presentation.facing, rect);
    // The shapes are laid out upwards from the rectangle's bottom edge: flip to y-up around it.
    painter.translate(0, rect.top() + rect.bottom());
    painter.scale(1, -1);
    const QRectF body = rect.adjusted(28, 10, -28, -10);
    const double midX = body.center().x();
    painter.setPen(Qt::NoPen);

    QPainterPath rounded;
    rounded.addRoundedRect(body, 8, 8);
    painter.fillPath(rounded, palette_.body);
    painter.fillRect(QRectF(midX - 10, body.top() + 8, 20, 18), palette_.sash);
    painter.setBrush(palette_.hat);
    painter.drawEllipse(QRectF(midX - 18, body.bottom() - 22, 36, 14));
    if (!presentation.eyesClosed) {
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(midX - 8, body.bottom() - 30, 5, 4));
        painter.drawEllipse(QRectF(midX + 3, body.bottom() - 30, 5, 4));
    }
    painter.restore();
}

}  // namespace glimmets

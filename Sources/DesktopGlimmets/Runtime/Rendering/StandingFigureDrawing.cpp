#include "Runtime/Rendering/StandingFigureDrawing.h"

#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtPoseFit.h"
#include "Runtime/Rendering/PixelExactFigureScope.h"

#include <QPainter>

namespace glimmets {

void StandingFigureDrawing::drawPlaceholder(QPainter& painter, double facing, const QRectF& rect, double squash,
                                            const std::vector<PlaceholderFigureShape>& shapes) {
    if (!painter.isActive()) return;
    PixelExactFigureScope scope(painter, facing, rect);
    painter.translate(QPointF(rect.center().x(), rect.bottom()));
    painter.scale(1, squash);
    painter.setPen(Qt::NoPen);
    for (const PlaceholderFigureShape& shape : shapes) {
        const QRectF r(shape.rect.x, -shape.rect.y - shape.rect.height, shape.rect.width, shape.rect.height);
        painter.setBrush(shape.colour);
        if (shape.kind == PlaceholderFigureShape::Kind::oval) {
            painter.drawEllipse(r);
        } else {
            painter.drawRoundedRect(r, shape.cornerRadius, shape.cornerRadius);
        }
    }
}

void StandingFigureDrawing::drawSprite(QPainter& painter, const PixelArtImage& sprite, double facing,
                                       const QRectF& rect, QSizeF poseCanvas) {
    if (!painter.isActive()) return;
    PixelExactFigureScope scope(painter, facing, rect);
    const QRectF target = PixelArtPoseFit::standingRect(QSizeF(sprite.width(), sprite.height()), rect,
                                                        PixelArtPoseFit::locksToPoseCanvas(rect) ? poseCanvas : QSizeF());
    PixelArt::drawFilling(painter, sprite.bitmap(), target);
}

}  // namespace glimmets

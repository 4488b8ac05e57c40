/*
 * Draws a figure standing on its view's bottom edge, either as placeholder shapes or as a
 * pixel-art sprite, and builds the eye and shoe shapes that placeholder figures share. Both draw
 * paths return at once on an inactive painter and otherwise work inside a PixelExactFigureScope,
 * so mirroring and hint changes are undone on return. Placeholder shapes arrive y-up from the
 * bottom centre, and drawPlaceholder maps them into the painter's y-down space.
 */
#include "Runtime/Rendering/StandingFigureDrawing.h"

#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtPoseFit.h"
#include "Runtime/Rendering/PixelExactFigureScope.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace glimmets {

bool StandingFigureDrawing::isActive(const QPainter& painter) { return painter.isActive(); }

void StandingFigureDrawing::drawPlaceholder(QPainter& painter, double facing, const QRectF& rect, double squash,
                                            const std::vector<PlaceholderFigureShape>& shapes) {
    if (!painter.isActive()) return;
    PixelExactFigureScope scope(painter, facing, rect);
    // Translating before scaling makes the squash pivot on the bottom centre, so a squashed figure
    // keeps its feet on the edge.
    painter.translate(QPointF(rect.center().x(), rect.bottom()));
    painter.scale(1, squash);
    painter.setPen(Qt::NoPen);
    for (const PlaceholderFigureShape& shape : shapes) {
        // Flips a y-up shape to y-down: y 4, height 10 gives top -14, spanning 4 to 14 points
        // above the bottom.
        const QRectF r(shape.rect.x, -shape.rect.y - shape.rect.height, shape.rect.width, shape.rect.height);
        painter.setBrush(shape.colour);
        if (shape.kind == PlaceholderFigureShape::Kind::oval) {
            painter.drawEllipse(r);
        } else {
            // A radius of 0 gives square corners, which the closed-eye lines use.
            painter.drawRoundedRect(r, shape.cornerRadius, shape.cornerRadius);
        }
    }
}

void StandingFigureDrawing::drawSprite(QPainter& painter, const PixelArtImage& sprite, double facing,
                                       const QRectF& rect, QSizeF poseCanvas) {
    if (!painter.isActive()) return;
    PixelExactFigureScope scope(painter, facing, rect);
    // The pose canvas is passed only when the rect locks to it; otherwise an empty size is given.
    const QRectF target = PixelArtPoseFit::standingRect(QSizeF(sprite.width(), sprite.height()), rect,
                                                        PixelArtPoseFit::locksToPoseCanvas(rect) ? poseCanvas : QSizeF());
    PixelArt::drawFilling(painter, sprite.bitmap(), target);
}

namespace PlaceholderFigureParts {

void appendEyes(std::vector<PlaceholderFigureShape>& out, const QColor& colour, const DesktopRect& head, bool closed) {
    using Kind = PlaceholderFigureShape::Kind;
    // Eyes sit 2 points above the head's middle (y up).
    const double eyeY = head.midY() + 2;
    if (closed) {
        // Closed eyes are 5 × 1.5 lines spanning midX-8…-3 and midX+3…+8, mirror-symmetric.
        out.push_back({Kind::roundedRect, colour, {head.midX() - 8, eyeY, 5, 1.5}, 0});
        out.push_back({Kind::roundedRect, colour, {head.midX() + 3, eyeY, 5, 1.5}, 0});
    } else {
        // Open eyes are 4-point dots over midX-8…-4 and midX+4…+8, centred 1 point above eyeY.
        out.push_back({Kind::oval, colour, {head.midX() - 8, eyeY - 1, 4, 4}, 0});
        out.push_back({Kind::oval, colour, {head.midX() + 4, eyeY - 1, 4, 4}, 0});
    }
}

void appendShoes(std::vector<PlaceholderFigureShape>& out, const QColor& colour, const DesktopRect& body,
                 bool stepping, double uptime) {
    using Kind = PlaceholderFigureShape::Kind;
    // Each 12 × 8 shoe straddles the body's bottom edge, from 4 below to 4 above.
    out.push_back({Kind::oval, colour, {body.minX() + 4, body.minY() - 4, 12, 8}, 0});
    out.push_back({Kind::oval, colour, {body.maxX() - 16, body.minY() - 4, 12, 8}, 0});
    if (stepping) {
        // Lift runs from 0 to 2 and stays 0 for half of each 2π/8 ≈ 0.79 s cycle; uptime 0.2 gives
        // sin 1.6 ≈ 1, so lift ≈ 2.
        const double lift = std::max(0.0, 2 * std::sin(8 * uptime));
        // This extra left shoe comes after the resting one, so drawPlaceholder paints it on top.
        out.push_back({Kind::oval, colour, {body.minX() + 4, body.minY() - 4 + lift, 12, 8}, 0});
    }
}

}  // namespace PlaceholderFigureParts

}  // namespace glimmets

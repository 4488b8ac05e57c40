/*
 * Paints the placeholder creature from its species' shape table: mirror for facing, flip to y-up
 * about the rectangle, inset to the body box, then fill each shape in table order, skipping eye
 * shapes while the eyes are closed. colours() lists the table's distinct colours in first-use
 * order.
 */
#include "ZuzoroRozavPlaceholderRenderer.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace glimmets {

void ZuzoroRozavPlaceholderRenderer::draw(QPainter& painter, const ZuzoroRozavPresentation& presentation,
                                          const QRectF& rect) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    mirrorForFacing(painter, presentation.facing, rect);
    // The shapes are laid out upwards from the rectangle's bottom edge: flip to y-up around it.
    painter.translate(0, rect.top() + rect.bottom());
    painter.scale(1, -1);
    const QRectF body = rect.adjusted(shapes_.horizontalInset, shapes_.verticalInset, -shapes_.horizontalInset,
                                      -shapes_.verticalInset);
    // No pen, so shapes are filled without outlines.
    painter.setPen(Qt::NoPen);
    for (const Shape& shape : shapes_.shapes) {
        // Eye shapes drop out while the eyes are closed, which is all a blink shows here.
        if (shape.onlyWithOpenEyes && presentation.eyesClosed) continue;
        if (shape.kind == Shape::Kind::body) {
            QPainterPath rounded;
            // The body ignores the shape's offsets and size and fills the inset rectangle with the
            // table's corner radius.
            rounded.addRoundedRect(body, shapes_.bodyCornerRadius, shapes_.bodyCornerRadius);
            painter.fillPath(rounded, shape.colour);
            continue;
        }
        const double x = shape.fromX == Shape::FromX::minX   ? body.left()
                         : shape.fromX == Shape::FromX::midX ? body.center().x()
                                                             : body.right();
        // In the flipped painter, top() is the body's lowest y and bottom() its highest.
        const double y = shape.fromY == Shape::FromY::minY   ? body.top()
                         : shape.fromY == Shape::FromY::midY ? body.center().y()
                                                             : body.bottom();
        // Offsets are in the flipped space, so a positive dy moves a shape up on screen.
        const QRectF placed(x + shape.dx, y + shape.dy, shape.width, shape.height);
        // Only rectangles use cornerRadius; a radius of zero gives square corners through
        // fillRect, and ovals ignore it.
        if (shape.kind == Shape::Kind::rectangle && shape.cornerRadius > 0) {
            QPainterPath rounded;
            rounded.addRoundedRect(placed, shape.cornerRadius, shape.cornerRadius);
            painter.fillPath(rounded, shape.colour);
        } else if (shape.kind == Shape::Kind::rectangle) {
            painter.fillRect(placed, shape.colour);
        } else {
            painter.setBrush(shape.colour);
            painter.drawEllipse(placed);
        }
    }
    painter.restore();
}

std::vector<QColor> ZuzoroRozavPlaceholderRenderer::colours() const {
    std::vector<QColor> colours;
    for (const Shape& shape : shapes_.shapes) {
        // Linear search keeps first-appearance order; a colour repeated in later shapes is listed
        // once.
        if (std::find(colours.begin(), colours.end(), shape.colour) == colours.end()) colours.push_back(shape.colour);
    }
    return colours;
}

}  // namespace glimmets

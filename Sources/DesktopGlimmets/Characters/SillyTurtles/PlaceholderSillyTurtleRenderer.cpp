/*
 * Draws a silly turtle from its look's vector shapes. `draw` turns antialiasing on, mirrors for
 * facing and calls `drawShapes`. `drawShapes` flips the painter so y grows upward from the
 * rectangle's bottom, then applies the look's squash and lift. It draws the look's shapes on the
 * inset body box, then the current action's cue shapes on the whole rectangle, then the eyes. Each
 * shape anchor resolves against its box through `along`, which picks the box's min, mid or max
 * coordinate before the offset is added.
 */
#include "PlaceholderSillyTurtleRenderer.h"

#include <QPainter>
#include <QPainterPath>

namespace glimmets {

namespace {

// The trailing return covers a value outside the three listed edges.
double along(SillyTurtleEdge edge, double min, double mid, double max) {
    switch (edge) {
    case SillyTurtleEdge::min: return min;
    case SillyTurtleEdge::mid: return mid;
    case SillyTurtleEdge::max: return max;
    }
    return min;
}

// In the upward frame `box.top()` is the box's lowest edge.
QPointF point(const SillyTurtleAnchor& anchor, const QRectF& box) {
    // The y anchor is resolved in the upward frame, so `E::min` puts a point on the box's
    // on-screen bottom.
    return {along(anchor.x, box.left(), box.center().x(), box.right()) + anchor.dx,
            along(anchor.y, box.top(), box.center().y(), box.bottom()) + anchor.dy};
}

void drawShape(QPainter& painter, const SillyTurtleShape& shape, const QRectF& box) {
    using Kind = SillyTurtleShape::Kind;
    const QColor colour = shape.colour.toQColor();
    // Outline and line kinds are stroked with the shape's line width and no fill; every other kind
    // is filled with no pen.
    const bool stroked = shape.kind == Kind::ovalOutline || shape.kind == Kind::line;
    if (stroked) {
        painter.setPen(QPen(colour, shape.lineWidth));
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
    }
    // In the upward frame this rectangle grows up the screen from its anchor.
    const QRectF area(point(shape.at, box), QSizeF(shape.width, shape.height));
    switch (shape.kind) {
    // For a box oval, width and height are insets from each side and the anchor is ignored: a
    // 100-wide box with width 8 gives an 84-wide ellipse.
    case Kind::boxOval: painter.drawEllipse(box.adjusted(shape.width, shape.height, -shape.width, -shape.height)); break;
    case Kind::oval:
    case Kind::ovalOutline: painter.drawEllipse(area); break;
    case Kind::rect: painter.drawRect(area); break;
    case Kind::roundedRect: painter.drawRoundedRect(area, shape.cornerRadius, shape.cornerRadius); break;
    case Kind::triangle: {
        const QPointF corners[3] = {point(shape.at, box), point(shape.second, box), point(shape.third, box)};
        painter.drawPolygon(corners, 3);
        break;
    }
    case Kind::line: painter.drawLine(point(shape.at, box), point(shape.second, box)); break;
    }
}

// Positions are relative to the body centre; in the upward frame +10 is above the centre on
// screen.
void drawEyes(QPainter& painter, bool closed, const QRectF& body) {
    const double midX = body.center().x();
    const double midY = body.center().y();
    if (closed) {
        painter.setPen(QPen(QColor(Qt::black), 2));
        painter.drawLine(QPointF(midX - 14, midY + 10), QPointF(midX - 6, midY + 10));
        painter.drawLine(QPointF(midX + 6, midY + 10), QPointF(midX + 14, midY + 10));
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Qt::white));
    painter.drawEllipse(QRectF(midX - 16, midY + 6, 10, 10));
    painter.drawEllipse(QRectF(midX + 6, midY + 6, 10, 10));
    painter.setBrush(QColor(Qt::black));
    painter.drawEllipse(QRectF(midX - 13, midY + 9, 4, 4));
    painter.drawEllipse(QRectF(midX + 9, midY + 9, 4, 4));
}

}  // namespace

void PlaceholderSillyTurtleRenderer::draw(QPainter& painter, const SillyTurtlePresentation& presentation,
                                          const QRectF& rect) const {
    // An inactive painter draws nothing and leaves the painter untouched.
    if (!painter.isActive()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    mirrorForFacing(painter, presentation.facing, rect);
    drawShapes(painter, *look_, presentation, rect);
    painter.restore();
}

void PlaceholderSillyTurtleRenderer::drawShapes(QPainter& painter, const SillyTurtleLook& look,
                                                const SillyTurtlePresentation& presentation, const QRectF& rect) {
    // Checked again because the pixel-art renderer calls this directly.
    if (!painter.isActive()) return;
    painter.save();
    // Lay out upward: flipped about the rectangle, so `rect.top()` is its bottom edge, where the
    // squash is pinned.
    painter.translate(0, rect.top() + rect.bottom());
    // Together with the translate, this maps y to top + bottom − y, so `rect.top()` lands on the
    // on-screen bottom edge.
    painter.scale(1, -1);
    painter.translate(0, rect.top());
    // Scaling between two translates about `rect.top()` keeps the bottom edge fixed: a squash of
    // 0.8 on a 100-tall rectangle leaves an 80-tall figure on the same floor.
    painter.scale(1, look.squash(presentation.state));
    painter.translate(0, -rect.top());
    // Applied after the squash, so the lift is in squashed upward units, and a positive lift
    // raises the figure.
    painter.translate(0, look.lift(presentation, rect.height()));

    // The insets are applied on both sides, so the body is narrower by twice `bodyInsetX`.
    const QRectF body = rect.adjusted(look.bodyInsetX, look.bodyInsetY, -look.bodyInsetX, -look.bodyInsetY);
    for (const SillyTurtleShape& shape : look.shapes) drawShape(painter, shape, body);
    if (presentation.state == SillyTurtleState::action && presentation.actionPoseVisible) {
        if (const SillyTurtleCue* cue = look.cue(presentation.action.index, presentation.bodyAssetStem)) {
            for (const SillyTurtleShape& shape : cue->shapes) {
                // Cue shapes sit on the whole rectangle, not the body. Each appears once the
                // action frame reaches its `fromActionFrame`, so later frames add shapes.
                if (presentation.actionFrame >= shape.fromActionFrame) drawShape(painter, shape, rect);
            }
        }
    }
    // Drawn last so the eyes sit over the shapes and cues.
    if (look.drawsEyes) drawEyes(painter, presentation.eyesClosed, body);
    painter.restore();
}

}  // namespace glimmets

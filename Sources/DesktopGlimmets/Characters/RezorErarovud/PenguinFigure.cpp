/*
 * Draws the penguins' placeholder figure with Qt. The constructor sets up the mirror frame and the
 * inset body, then applies the tilt and squash about the feet. Each fill converts "up from the
 * body's bottom" heights to painter rectangles through at().
 */
#include "PenguinFigure.h"

#include <numbers>

namespace glimmets {

PenguinFigure::PenguinFigure(QPainter& painter, const QRectF& rect, double facing, double tilt, double squash,
                             double insetX, double insetY)
    : painter_(painter), frame_(painter, facing, rect), body_(rect.adjusted(insetX, insetY, -insetX, -insetY)) {
    // Rotation and scaling are applied about the feet point, so the feet stay in place. A tilt of
    // π/12 becomes a rotation of -15 degrees.
    const QPointF feet(rect.center().x(), rect.bottom());
    painter.translate(feet);
    painter.rotate(-tilt * 180 / std::numbers::pi);
    painter.scale(1, squash);
    painter.translate(-feet);
}

void PenguinFigure::fillBody(const QColor& colour) {
    painter_.setBrush(colour);
    painter_.drawEllipse(body_);
}

void PenguinFigure::fillBelly(const QColor& colour, double up) {
    painter_.setBrush(colour);
    // Left edge is midX - 0.28w with width 0.56w, which centres the belly horizontally.
    painter_.drawEllipse(at(midX() - 0.28 * body_.width(), up, 0.56 * body_.width(), 0.55 * body_.height()));
}

void PenguinFigure::fillBeak(const QColor& colour, double aboveMiddle, double width, double height) {
    painter_.setBrush(colour);
    painter_.drawEllipse(at(midX() - width / 2, midY() + aboveMiddle, width, height));
}

void PenguinFigure::fillEyes(const QColor& colour, double aboveMiddle, double reach, double size) {
    painter_.setBrush(colour);
    painter_.drawEllipse(at(midX() - reach, midY() + aboveMiddle, size, size));
    painter_.drawEllipse(at(midX() + reach - size, midY() + aboveMiddle, size, size));
}

void PenguinFigure::fillEyeBars(const QColor& colour) {
    painter_.setBrush(colour);
    // Fixed-size bars, each 14 × 8: one spans 16 to 2 points left of the middle, the other 2 to 16
    // right, both 10 above middle height.
    painter_.drawRoundedRect(at(midX() - 16, midY() + 10, 14, 8), 2, 2);
    painter_.drawRoundedRect(at(midX() + 2, midY() + 10, 14, 8), 2, 2);
}

void PenguinFigure::strokeShutEyes(const QColor& colour, double aboveMiddle, double reach) {
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(QPen(colour, 2));
    // Converts the up-measured height to painter y, the same way at() does.
    const double y = body_.bottom() - (midY() + aboveMiddle);
    painter_.drawLine(QPointF(midX() - reach, y), QPointF(midX() - 6, y));
    painter_.drawLine(QPointF(midX() + 6, y), QPointF(midX() + reach, y));
    painter_.setPen(Qt::NoPen);
}

}  // namespace glimmets

/*
 * Draws the Magnet. The placeholder paints a red horseshoe from rectangles, an ellipse and a black
 * outline inside a box sized from the rectangle, flipping to y up first so the poles sit at the
 * bottom. The pixel-art side only maps each state to an image stem.
 */
#include "Characters/Magnet/MagnetRenderers.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace glimmets {

// Worked example for a 100 × 100 rectangle: the box is (10, 6, 80, 80), arm 24, pole 16, bend 32.
// Grabbed lowers the box by 2.5% of the height and flying raises it by 3%. The floors keep arms at
// least 6, poles at least 5 and the bend no shorter than an arm is wide.
PlaceholderMagnetRenderer::Layout PlaceholderMagnetRenderer::layout(MagnetState state, QSizeF rect) {
    const double w = rect.width();
    const double h = rect.height();
    double lift = 0;
    if (state == MagnetState::grabbed) lift = -0.025 * h;
    if (state == MagnetState::flying) lift = 0.03 * h;
    const QRectF box(0.1 * w, 0.06 * h + lift, 0.8 * w, 0.8 * h);
    const double armWidth = std::max(std::round(0.3 * box.width()), 6.0);
    return {.box = box,
            .poleHeight = std::max(std::round(0.2 * box.height()), 5.0),
            .armWidth = armWidth,
            .bendHeight = std::max(std::round(0.4 * box.height()), armWidth)};
}

void PlaceholderMagnetRenderer::draw(QPainter& painter, MagnetState state, const QRectF& rect) const {
    if (!painter.isActive()) return;
    const Layout l = layout(state, rect.size());
    const QRectF& m = l.box;
    // A box of 8 points or less on either side draws nothing.
    if (m.width() <= 8 || m.height() <= 8) return;
    painter.save();
    // With antialiasing and smooth scaling off, edges stay hard, matching the pixel-art look.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // y grows upward from the rectangle's bottom-left corner; m.top() is the box's bottom edge here.
    painter.translate(rect.left(), rect.bottom());
    painter.scale(1, -1);
    painter.setPen(Qt::NoPen);
    const double a = l.armWidth;
    const double t = l.poleHeight;
    const double bend = l.bendHeight;
    const double minY = m.top();
    const double maxY = m.bottom();
    // y0 is the top of the poles, where the arms begin, and yb is the bottom of the bend. In the
    // 100 × 100 example, y0 is 22, yb is 54 and armHeight is 54 + 14.4 − 22 = 46.4.
    const double y0 = minY + t;
    const double yb = maxY - bend;
    const double armHeight = std::max(yb + 0.45 * bend - y0, 1.0);

    painter.setBrush(red());
    painter.drawRect(QRectF(m.left(), y0, a, armHeight));
    painter.drawRect(QRectF(m.right() - a, y0, a, armHeight));
    // The ellipse makes the rounded crown. The rectangle under it fills the ellipse's lower half,
    // and the dark-red strip shades the crown's inside between the arms.
    painter.drawEllipse(QRectF(m.left(), yb, m.width(), bend));
    painter.drawRect(QRectF(m.left(), yb, m.width(), std::max(0.55 * a, 0.35 * bend)));
    painter.setBrush(darkRed());
    painter.drawRect(QRectF(m.left() + a, yb, m.width() - 2 * a, std::max(0.18 * bend, 2.0)));
    painter.setBrush(highlight());
    painter.drawRect(QRectF(m.left() + std::max(0.18 * a, 1.0), y0 + 0.12 * armHeight, std::max(0.22 * a, 1.0),
                            0.55 * armHeight));
    const double strip = std::max(std::round(0.25 * t), 1.0);
    // Each pole is a block at the bottom of an arm, with an edge strip one quarter of the pole's
    // height along its top.
    for (const double x : {m.left(), m.right() - a}) {
        painter.setBrush(pole());
        painter.drawRect(QRectF(x, minY, a, t));
        painter.setBrush(poleEdge());
        painter.drawRect(QRectF(x, minY + t - strip, a, strip));
    }

    // The outline runs up each outer edge to 35% of the way into the bend and arches across with
    // controls at maxY. It then returns down the inner edges with a shallower arch at 15%, giving
    // the horseshoe's thickness.
    const double outer = yb + 0.35 * (maxY - yb);
    const double inner = yb + 0.15 * (maxY - yb);
    const double innerControl = yb + 0.55 * (maxY - yb);
    QPainterPath outline;
    outline.moveTo(m.left(), minY);
    outline.lineTo(m.left(), outer);
    outline.cubicTo(m.left(), maxY, m.right(), maxY, m.right(), outer);
    outline.lineTo(m.right(), minY);
    outline.lineTo(m.right() - a, minY);
    outline.lineTo(m.right() - a, inner);
    outline.cubicTo(m.right() - a, innerControl, m.left() + a, innerControl, m.left() + a, inner);
    outline.lineTo(m.left() + a, minY);
    outline.closeSubpath();
    QPen pen(Qt::black);
    // The outline pen is 2% of the rectangle's smaller side, rounded, and at least 1.
    pen.setWidthF(std::max(std::round(0.02 * std::min(rect.width(), rect.height())), 1.0));
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.restore();
}

// Idle, and any value outside the listed states, falls through to the idle stem.
std::string PixelArtMagnetRenderer::stem(MagnetState state) {
    switch (state) {
    case MagnetState::idle: break;
    case MagnetState::grabbed: return "magnet-grabbed";
    case MagnetState::flying: return "magnet-flying";
    }
    return idleStem;
}

// Returned in the order idle, grabbed, flying.
std::vector<std::string> PixelArtMagnetRenderer::allStems() {
    return {idleStem, stem(MagnetState::grabbed), stem(MagnetState::flying)};
}

}  // namespace glimmets

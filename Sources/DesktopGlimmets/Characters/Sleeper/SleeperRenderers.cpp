/*
 * Implements the Sleeper's two renderers. The placeholder paints a blanketed sleeper from ellipses
 * and curves, in a y-up frame squashed according to state. The pixel-art renderer maps each state
 * to a picture stem and fits its pictures into the grounded area. allStems lists the sleeping stem
 * first, then the drowsy, grabbed and flying stems.
 */
#include "Characters/Sleeper/SleeperRenderers.h"

#include "Rendering/GlimmetPoseLayout.h"

#include <QPainter>
#include <QPainterPath>

namespace glimmets {

// Sleeping, and any value the switch does not list, falls through to full height 1.
double PlaceholderSleeperRenderer::squash(SleeperState state) {
    switch (state) {
    case SleeperState::sleeping: break;
    case SleeperState::drowsy: return 0.96;
    case SleeperState::grabbed: return 0.82;
    case SleeperState::flying: return 0.9;
    }
    return 1;
}

void PlaceholderSleeperRenderer::draw(QPainter& painter, SleeperState state, const QRectF& rect) const {
    // Without an active painter the method returns before save, so no save is left unmatched.
    if (!painter.isActive()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // y grows upward from the rectangle's bottom-left corner, squashed about the bottom.
    painter.translate(rect.left(), rect.bottom());
    // The negative y-scale flips the axis, so shapes grow up from the bottom edge. Example: a
    // grabbed sleeper draws at 0.82 of the height while still standing on the bottom.
    painter.scale(1, -squash(state));
    const QRectF r(0, 0, rect.width(), rect.height());
    // The body leaves 14 on each side and 18 at top and bottom; a 104 × 80 rectangle gives a 76 ×
    // 44 body starting at (14, 18).
    const QRectF b = r.adjusted(14, 18, -14, -18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0.86f, 0.88f, 0.94f));
    // A pale ellipse shifted 4 left and 2 up sits behind the blanket and shows around its edge.
    painter.drawEllipse(b.translated(-4, 2));
    painter.setBrush(blanket());
    painter.drawEllipse(b);
    painter.drawEllipse(QRectF(b.left() - 8, b.center().y() - 6, 22, 22));
    painter.drawEllipse(QRectF(b.left() + 10, b.bottom() - 10, 26, 20));
    painter.drawEllipse(QRectF(b.center().x() - 8, b.bottom() - 8, 24, 18));

    const double headWidth = 0.42 * b.width();
    // The head is 42% of the body's width and 72% of its height, and it overhangs the body's right
    // edge by 4.
    const QRectF head(b.right() - headWidth + 4, b.top() + 6, headWidth, 0.72 * b.height());
    painter.setBrush(skin());
    painter.drawEllipse(head);
    const QRectF ear(head.left() - 2, head.bottom() - 10, 14, 16);
    painter.drawEllipse(ear);
    painter.setBrush(QColor::fromRgbF(0.94f, 0.62f, 0.68f));
    painter.drawEllipse(ear.adjusted(4, 4, -4, -4));

    painter.setBrush(QColor::fromRgbF(0.12f, 0.12f, 0.12f));
    painter.drawEllipse(QRectF(b.left() + 10, b.top() - 2, 12, 8));
    painter.drawEllipse(QRectF(head.center().x() - 4, head.top() - 2, 12, 8));

    QPen lid(Qt::black);
    lid.setWidthF(2);
    lid.setCapStyle(Qt::RoundCap);
    painter.setPen(lid);
    painter.setBrush(Qt::NoBrush);
    // In the flipped frame the lid curves sit a little above the head's centre and bow downward,
    // like shut eyes.
    const double cy = head.center().y() + 0.12 * head.height();
    for (const double cx : {head.center().x() - 8, head.center().x() + 8}) {
        QPainterPath eye;
        eye.moveTo(cx - 5, cy);
        eye.cubicTo(cx - 2, cy - 3, cx + 2, cy - 3, cx + 5, cy);
        painter.drawPath(eye);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0.55f, 0.28f, 0.28f));
    painter.drawEllipse(QRectF(head.right() - 14, head.center().y() - 2, 7, 5));
    painter.restore();
}

std::string PixelArtSleeperRenderer::stem(SleeperState state) {
    switch (state) {
    case SleeperState::sleeping: break;
    case SleeperState::drowsy: return "sleeper-drowsy";
    case SleeperState::grabbed: return "sleeper-grabbed";
    case SleeperState::flying: return "sleeper-flying";
    }
    // Sleeping and any unlisted state share the sleeping stem.
    return sleepingStem;
}

std::vector<std::string> PixelArtSleeperRenderer::allStems() {
    return {sleepingStem, stem(SleeperState::drowsy), stem(SleeperState::grabbed), stem(SleeperState::flying)};
}

QRectF PixelArtSleeperRenderer::groundedArea(const QRectF& rect) {
    const DesktopRect grounded = GlimmetCharacterPanel::groundedDrawBounds(
        {rect.x(), 0, rect.width(), rect.height()}, GlimmetCharacterPanel::enlargedFillHeightOccupancy);
    // The grounded height is kept and pinned to the rectangle's bottom, so pictures stand on the
    // bottom edge; x and width pass through unchanged.
    return {rect.x(), rect.bottom() - grounded.height, rect.width(), grounded.height};
}

}  // namespace glimmets

/*
 * Draws the Ball's placeholder disc in a y-up frame anchored at the rectangle's bottom-left
 * corner. It also maps each Ball state to the stem of its pixel-art picture. allStems lists the
 * three distinct stems the view checks for before choosing pixel art.
 */
#include "Characters/Ball/BallRenderers.h"

#include <QPainter>

#include <algorithm>

namespace glimmets {

void PlaceholderBallRenderer::draw(QPainter& painter, BallState state, const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    // y grows upward from the rectangle's bottom-left corner.
    painter.translate(rect.left(), rect.bottom());
    painter.scale(1, -1);
    // Applied after the flip, the squash scales about the bottom edge, so the disc flattens toward
    // the floor.
    if (state == BallState::grabbed || state == BallState::landing) painter.scale(1, squash);
    painter.setPen(Qt::NoPen);
    // The disc's diameter is the short side less 12. For a 104 × 80 rect, d = 68 and the disc sits
    // at x = 18, y = 6. A short side of 12 or less draws nothing.
    const double d = std::min(rect.width(), rect.height()) - 12;
    if (d > 0) {
        const QRectF disc((rect.width() - d) / 2, 6, d, d);
        painter.setBrush(body());
        painter.drawEllipse(disc);
        painter.setBrush(highlight());
        // The highlight is inset 22% of d on each side horizontally and 28% vertically. For d = 68
        // that gives an oval of about 38 × 30.
        painter.drawEllipse(disc.adjusted(0.22 * d, 0.28 * d, -0.22 * d, -0.28 * d));
    }
    painter.restore();
}

std::string PixelArtBallRenderer::stem(BallState state) {
    switch (state) {
    case BallState::grabbed: return "ball-grabbed";
    case BallState::airborne:
    case BallState::landing: return "ball-airborne";
    // controlled, idle and any other state all use the idle picture.
    default: return idleStem;
    }
}

std::vector<std::string> PixelArtBallRenderer::allStems() {
    return {idleStem, stem(BallState::grabbed), stem(BallState::airborne)};
}

}  // namespace glimmets

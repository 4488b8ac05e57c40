/*
 * Gives Sticky the frog a vector placeholder and the pixel-art hooks its shared state renderer
 * needs. The placeholder draws in a y-up frame squashed by state: feet first, then body, belly
 * highlight and eyes. stem, allStems and pictureArea supply the picture name, the full list and
 * the area that pictures are drawn into.
 */
#include "Characters/SurfaceCreatures/StickyRenderers.h"

#include "Characters/SurfaceCreatures/SurfaceCreatureView.h"

#include <QPainter>

namespace glimmets {

double PlaceholderStickyRenderer::squash(StickyState state) {
    switch (state) {
    case StickyState::idle: break;
    case StickyState::grabbed: return 0.82;
    case StickyState::flying: return 0.92;
    }
    return 1;
}

void PlaceholderStickyRenderer::draw(QPainter& painter, StickyState state, const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    SurfaceCreatureDrawing::fromBottomLeft(painter, rect);
    // Scaling after the flip squashes toward the bottom edge, so a held frog keeps its feet down:
    // a point 80 up lands 65.6 up.
    painter.scale(1, squash(state));
    painter.setPen(Qt::NoPen);
    // The body is inset 18 sideways and 16 vertically, so at 104 × 80 it spans 68 × 48.
    const QRectF r = QRectF(0, 0, rect.width(), rect.height()).adjusted(18, 16, -18, -16);
    const double s = footSpread(state);
    // Feet are drawn before the body so that it overlaps them, and flight pushes each side's pair
    // outward by the 8-point spread.
    for (const QPointF& corner : {QPointF(r.left() - 6 - s, r.bottom() - 10), QPointF(r.right() - 10 + s, r.bottom() - 10),
                                  QPointF(r.left() - 4 - s, r.top() - 2), QPointF(r.right() - 12 + s, r.top() - 2)}) {
        const QRectF foot(corner, QSizeF(16, 12));
        painter.setBrush(body());
        painter.drawEllipse(foot);
        painter.setBrush(toePad());
        painter.drawEllipse(foot.adjusted(4, 3, -4, -3));
    }
    painter.setBrush(body());
    painter.drawEllipse(r);
    painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.28f));
    const QSizeF belly(0.42 * r.width(), 0.32 * r.height());
    painter.drawEllipse(QRectF(QPointF(r.center().x() - belly.width() / 2, r.top() + 8), belly));
    // With y up, the eyes start 0.06 of the body height above its centre, which is 2.88 points for
    // a 48-high body.
    const double eyeY = r.center().y() + 0.06 * r.height();
    for (double eyeX : {r.center().x() - 20, r.center().x() + 7}) {
        const QRectF eye(eyeX, eyeY, 13, 15);
        painter.setBrush(Qt::white);
        painter.drawEllipse(eye);
        painter.setBrush(Qt::black);
        // While held, the 5 × 6 pupil moves up by 3 points, since y grows upward here.
        const QPointF centre = eye.center() + QPointF(0, pupilLift(state));
        painter.drawEllipse(QRectF(centre.x() - 2.5, centre.y() - 3, 5, 6));
    }
    painter.restore();
}

// Idle falls through to idleStem, as does any value outside the listed states.
std::string PixelArtStickyRenderer::stem(StickyState state) {
    switch (state) {
    case StickyState::idle: break;
    case StickyState::grabbed: return "sticky-grabbed";
    case StickyState::flying: return "sticky-flying";
    }
    return idleStem;
}

const std::vector<std::string>& PixelArtStickyRenderer::allStems() {
    static const std::vector<std::string> stems{idleStem, "sticky-grabbed", "sticky-flying"};
    return stems;
}

// Every state draws into the same grounded bounds.
QRectF PixelArtStickyRenderer::pictureArea(StickyState, const QRectF& rect) {
    return SurfaceCreatureDrawing::groundedBounds(rect);
}

}  // namespace glimmets

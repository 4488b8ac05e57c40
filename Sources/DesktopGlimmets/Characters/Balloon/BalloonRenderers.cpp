/*
 * Computes the Balloon's grounded draw area inside a Qt rectangle and draws the placeholder
 * balloon with painter strokes. It also maps each state to a picture stem. GlimmetCharacterPanel
 * gives the grounded bounds in a y-up frame with its origin at the bottom-left. drawBounds
 * converts them back to Qt's y-down coordinates. The placeholder uses them directly after flipping
 * its own painter frame.
 */
#include "Characters/Balloon/BalloonRenderers.h"

#include "Rendering/GlimmetPoseLayout.h"

#include <QPainter>
#include <QPainterPath>

namespace glimmets {

// The bounds are computed at origin 0 and then flipped. The Qt top is rect.bottom minus the
// bounds' y-up maxY, so bounds with maxY 70 in a rect whose bottom is 100 start at y = 30.
QRectF BalloonRenderer::drawBounds(const QRectF& rect) {
    const DesktopRect grounded = GlimmetCharacterPanel::groundedDrawBounds(
        {0, 0, rect.width(), rect.height()}, GlimmetCharacterPanel::enlargedFillHeightOccupancy);
    return {rect.left() + grounded.x, rect.bottom() - grounded.maxY(), grounded.width, grounded.height};
}

void PlaceholderBalloonRenderer::draw(QPainter& painter, BalloonState state, const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    // y grows upward from the rectangle's bottom-left corner.
    painter.translate(rect.left(), rect.bottom());
    painter.scale(1, -1);
    const bool grabbed = state == BalloonState::grabbed;
    // Applied after the flip, the squash scales about the bottom edge, so the grabbed balloon
    // flattens downward.
    if (grabbed) painter.scale(1, squash);
    // The grounded bounds in this y-up frame.
    const DesktopRect b = GlimmetCharacterPanel::groundedDrawBounds({0, 0, rect.width(), rect.height()},
                                                                    GlimmetCharacterPanel::enlargedFillHeightOccupancy);
    // The body oval is 58% of the bounds in each direction, centred horizontally and starting 28%
    // of the height above the bounds' base.
    const QRectF bodyRect(b.midX() - 0.29 * b.width, b.minY() + 0.28 * b.height, 0.58 * b.width, 0.58 * b.height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(body());
    painter.drawEllipse(bodyRect);
    painter.setBrush(shine());
    // The shine is offset right of and, in this y-up frame, above the body's centre, on the
    // upper-right of the oval.
    painter.drawEllipse(QRectF(bodyRect.center().x() + 0.08 * bodyRect.width(), bodyRect.center().y() + 0.12 * bodyRect.height(),
                               0.22 * bodyRect.width(), 0.28 * bodyRect.height()));
    const double knotWidth = 0.14 * bodyRect.width();
    // In this frame, bodyRect.top() is the oval's lowest y. The 7-point knot therefore spans from
    // 5 below the body to 2 inside it.
    const QRectF knotRect(bodyRect.center().x() - knotWidth / 2, bodyRect.top() - 5, knotWidth, 7);
    painter.setBrush(knot());
    painter.drawEllipse(knotRect);
    // The knot's lowest point is the string's start. The string ends 4 points above the panel's
    // bottom.
    const QPointF knotBottom(knotRect.center().x(), knotRect.top());
    const QPointF end(knotBottom.x(), 4);
    QPainterPath string(knotBottom);
    if (grabbed) {
        // While grabbed, the string curves through control points that bend it right and then left
        // instead of hanging straight.
        string.cubicTo(knotBottom + QPointF(8, -8), QPointF(end.x() - 8, 12), end);
    } else {
        string.lineTo(end);
    }
    QPen pen(Qt::white);
    pen.setWidthF(1.5);
    painter.setPen(pen);
    // The brush is cleared so the string path is stroked in white but not filled.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(string);
    painter.restore();
}

// Any state other than grabbed and rising uses the idle picture.
std::string PixelArtBalloonRenderer::stem(BalloonState state) {
    switch (state) {
    case BalloonState::grabbed: return "balloon-grabbed";
    case BalloonState::rising: return "balloon-rising";
    default: return idleStem;
    }
}

std::vector<std::string> PixelArtBalloonRenderer::allStems() {
    return {idleStem, stem(BalloonState::grabbed), stem(BalloonState::rising)};
}

}  // namespace glimmets

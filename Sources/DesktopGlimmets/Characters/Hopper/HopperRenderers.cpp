/*
 * Draws the Hopper in two ways: a placeholder built from ellipses on a painter flipped so that y
 * grows upward, and the pixel-art renderer's table of picture names and the areas its pictures
 * fill. stem maps each state to a name, requiredStems and allStems build the two name lists from
 * it, and pictureArea uses the whole rectangle for the carried ball and the grounded bounds
 * otherwise.
 */
#include "Characters/Hopper/HopperRenderers.h"

#include "Rendering/GlimmetPoseLayout.h"

#include <QPainter>

namespace glimmets {

// An inactive painter draws nothing; save and restore keep the flip and squash from leaking into
// the caller's painter.
void PlaceholderHopperRenderer::draw(QPainter& painter, HopperState state, const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    // y grows upward from the rectangle's bottom-left corner.
    painter.translate(rect.left(), rect.bottom());
    painter.scale(1, -1);
    // Scaling comes after the flip, so y = 0 is the bottom edge and the squash pulls everything
    // toward it: an 80-point rectangle is drawn 65.6 points tall.
    if (state == HopperState::grabbed || state == HopperState::landing) painter.scale(1, squash);
    painter.setPen(Qt::NoPen);
    const QRectF r(0, 0, rect.width(), rect.height());
    // The body is inset 10 at the sides and 8 at the ends: in a 104 × 80 rectangle it is 84 × 64
    // at (10, 8).
    const QRectF b = r.adjusted(10, 8, -10, -8);
    painter.setBrush(body());
    painter.drawEllipse(b);
    QColor bellyColour = belly();
    bellyColour.setAlphaF(bellyOpacity);
    painter.setBrush(bellyColour);
    // The belly is 0.46 of the body's width and 0.36 of its height, starting 6 above the body's
    // lower edge; for an 84 × 64 body that is 38.64 × 23.04.
    const double bellyWidth = 0.46 * b.width();
    painter.drawEllipse(QRectF(b.center().x() - bellyWidth / 2, b.top() + 6, bellyWidth, 0.36 * b.height()));
    // Eyes sit 8 % of the body's height above its centre: 40 + 5.12 = 45.12 for the 64-tall body.
    const double eyeY = b.center().y() + 0.08 * b.height();
    // With y upward, a positive lift raises the pupils inside the eyes.
    const double pupilLift = state == HopperState::grabbed ? 3 : 0;
    // Each eye is 14 wide, so the offsets −22 and +8 give eyes spanning −22..−8 and +8..+22,
    // mirror images about the centre.
    for (const double eyeX : {b.center().x() - 22, b.center().x() + 8}) {
        const QRectF eye(eyeX, eyeY, 14, 16);
        painter.setBrush(Qt::white);
        painter.drawEllipse(eye);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(eye.center().x() - 2.5, eye.center().y() - 3 + pupilLift, 5, 6));
    }
    painter.restore();
}

// Idle breaks out to share the final return, which also answers for any value outside the listed
// cases.
std::string PixelArtHopperRenderer::stem(HopperState state) {
    switch (state) {
    case HopperState::idle: break;
    case HopperState::grabbed: return "hopper-grabbed";
    case HopperState::airborne: return "hopper-airborne";
    case HopperState::landing: return "hopper-landing";
    case HopperState::controlled: return "hopper-ball-idle";
    }
    return idleStem;
}

// The ball's picture is left out, so a missing ball picture does not force the placeholder.
std::vector<std::string> PixelArtHopperRenderer::requiredStems() {
    return {idleStem, stem(HopperState::grabbed), stem(HopperState::airborne), stem(HopperState::landing)};
}

std::vector<std::string> PixelArtHopperRenderer::allStems() {
    std::vector<std::string> all = requiredStems();
    all.push_back(stem(HopperState::controlled));
    return all;
}

// The grounded bounds are computed in a y-up frame at the origin, so top = bottom − maxY converts
// them back into Qt's y-down coordinates.
QRectF PixelArtHopperRenderer::pictureArea(HopperState state, const QRectF& rect) {
    if (state == HopperState::controlled) return rect;
    const DesktopRect grounded = GlimmetCharacterPanel::groundedDrawBounds(
        {0, 0, rect.width(), rect.height()}, GlimmetCharacterPanel::enlargedFillHeightOccupancy);
    return QRectF(rect.left() + grounded.x, rect.bottom() - grounded.maxY(), grounded.width, grounded.height);
}

}  // namespace glimmets

/*
 * Draws the Screen Walker in two ways. The placeholder builds a body of alternating circles that
 * lies along the floor or stands upright on a wall or while carried, squashed when grabbed or
 * flying. The pixel-art renderer picks a stem from the state and draws that picture fitted to the
 * rect, handing the whole frame to its placeholder when no picture comes back. Both apply the
 * facing mirror before the shared wiggle, inside save/restore, so the caller's transform is left
 * unchanged.
 */
#include "Characters/SurfaceCreatures/ScreenWalkerRenderers.h"

#include "Characters/SurfaceCreatures/SurfaceCreatureView.h"
#include "Runtime/Rendering/FacingMirror.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace glimmets {

void ScreenWalkerRenderer::applyWiggle(QPainter& painter, const ScreenWalkerPresentation& presentation,
                                       const QRectF& rect) {
    if (presentation.state != ScreenWalkerState::wiggling) return;
    // One wiggle cycle per unit of phase: a phase of 0.25 gives w = 1, the largest turn and lift,
    // while phases of 0 and 0.5 give none.
    const double w = std::sin(2 * std::numbers::pi * presentation.wigglePhase);
    const QPointF pivot(rect.center().x(), rect.bottom());
    painter.translate(pivot);
    // y points down here, so a turn up from the floor is a negative angle.
    painter.rotate(-0.06 * w * 180 / std::numbers::pi);
    painter.translate(-pivot);
    // The lift follows |w|, so it peaks twice per cycle at 3 points; on a wall it pushes sideways
    // instead of up.
    const double lift = 3 * std::fabs(w);
    if (presentation.isOnWall) {
        painter.translate(lift, 0);
    } else {
        painter.translate(0, -lift);
    }
}

void PlaceholderScreenWalkerRenderer::draw(QPainter& painter, const ScreenWalkerPresentation& presentation,
                                           const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    const ScreenWalkerState state = presentation.state;
    // Grabbed squashes the height to 78% and flying to 92%, scaled about the rect's bottom edge so
    // the lowest point stays in place.
    const double squash = state == ScreenWalkerState::grabbed ? 0.78 : state == ScreenWalkerState::flying ? 0.92 : 1;
    painter.translate(0, rect.bottom());
    painter.scale(1, squash);
    painter.translate(0, -rect.bottom());
    // On a wall the placeholder is never mirrored; on the floor it follows floorFacing.
    FacingMirror::applyIfFacingLeft(painter, presentation.isOnWall ? 1 : presentation.floorFacing, rect);
    applyWiggle(painter, presentation, rect);
    SurfaceCreatureDrawing::fromBottomLeft(painter, rect);
    painter.setPen(Qt::NoPen);

    // Grabbed or flying, the body is drawn upright, as on a wall, instead of lying along the
    // floor.
    const bool lying = !presentation.isOnWall && state != ScreenWalkerState::grabbed && state != ScreenWalkerState::flying;
    const QRectF bounds(0, 0, rect.width(), rect.height());
    // Leaves a 10-point margin along the body and 28 across it. For example, a 104 × 80 rect gives
    // a lying body 84 long at mid-height.
    const QRectF g = lying ? bounds.adjusted(10, 28, -10, -28) : bounds.adjusted(28, 10, -28, -10);
    // The loop draws n + 1 circles: six normally and four when grabbed; the last one, 22 across,
    // is the head.
    const int n = state == ScreenWalkerState::grabbed ? 3 : 5;
    QRectF head;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        QPointF centre = lying ? QPointF(g.left() + t * g.width(), g.center().y())
                               : QPointF(g.center().x(), g.top() + t * g.height());
        // Flying bends the upright body into one full sine wave with a 10-point swing.
        if (!lying && state == ScreenWalkerState::flying) centre.rx() += 10 * std::sin(2 * std::numbers::pi * t);
        const double d = i == n ? 22 : 16;
        const QRectF circle(centre.x() - d / 2, centre.y() - d / 2, d, d);
        painter.setBrush(i % 2 == 0 ? lightSegment() : darkSegment());
        painter.drawEllipse(circle);
        // The last circle drawn is kept as the head, which places the face and eyes.
        head = circle;
    }
    painter.setBrush(face());
    painter.drawEllipse(head.adjusted(5, 5, -5, -5));
    const QPointF c = head.center();
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(c.x() - 6, c.y(), 5, 6));
    painter.drawEllipse(QRectF(c.x() + 1, c.y(), 5, 6));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(c.x() - 4.5, c.y() + 1, 2.5, 2.5));
    painter.drawEllipse(QRectF(c.x() + 2.5, c.y() + 1, 2.5, 2.5));
    painter.restore();
}

// A wiggle off the wall shares the idle stem with idle; only a wiggle on a wall has its own
// picture.
std::string PixelArtScreenWalkerRenderer::stem(const ScreenWalkerPresentation& presentation) {
    switch (presentation.state) {
    case ScreenWalkerState::grabbed: return "catapiller-grabbed";
    case ScreenWalkerState::flipping: return "catapiller-flipping";
    case ScreenWalkerState::flying: return "catapiller-flying";
    case ScreenWalkerState::wiggling:
        if (presentation.isOnWall) return "catapiller-stuck";
        break;
    case ScreenWalkerState::idle: break;
    }
    return idleStem;
}

const std::vector<std::string>& PixelArtScreenWalkerRenderer::allStems() {
    static const std::vector<std::string> stems{idleStem, "catapiller-stuck", "catapiller-flipping",
                                                "catapiller-grabbed", "catapiller-flying"};
    return stems;
}

// Carried or on a wall, the left-facing art is drawn as it is; on the floor, a facing of 0 counts
// as facing right.
bool PixelArtScreenWalkerRenderer::mirrors(const ScreenWalkerPresentation& presentation) {
    const bool carried = presentation.state == ScreenWalkerState::grabbed || presentation.state == ScreenWalkerState::flying;
    return !presentation.isOnWall && !carried && presentation.floorFacing >= 0;
}

void PixelArtScreenWalkerRenderer::draw(QPainter& painter, const ScreenWalkerPresentation& presentation,
                                        const QRectF& rect) const {
    if (!painter.isActive()) return;
    // A null picture for the stem sends the whole frame to the placeholder, which then applies its
    // own squash, mirror and wiggle.
    const PixelArtImageRef picture = pictures_.picture(stem(presentation));
    if (!picture) {
        fallback_.draw(painter, presentation, rect);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The art faces left: mirrored exactly when the figure faces right.
    FacingMirror::applyIfFacingLeft(painter, mirrors(presentation) ? -1 : 1, rect);
    applyWiggle(painter, presentation, rect);
    // On a wall the picture fills the whole rect; on the floor it is fitted into the grounded
    // bounds.
    const QRectF target = presentation.isOnWall ? rect : SurfaceCreatureDrawing::groundedBounds(rect);
    PixelArtStatePictures::drawFitted(painter, *picture, target);
    painter.restore();
}

}  // namespace glimmets

/*
 * Draws the stick fighter from a compile-time table of seven figures, one per StickFighterPose in
 * enum order. pose picks the entry from the state, the walk frame and the eyes, and figure indexes
 * the table. paintFigure strokes the head ring, spine, arms and legs about the rect's horizontal
 * centre, and adds two short eye lines only for the blink pose.
 */
#include "Characters/StickFighter/StickFighterRenderer.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace glimmets {

namespace {

// The entry order must match the StickFighterPose enumerators, because figure casts the pose
// straight to an index.
constexpr std::array<StickFigure, 7> figures = [] {
    const double d = StickFighterRenderer::landingSquash;
    std::array<StickFigure, 7> table{};
    // Stand: head centre at 58, shoulders at 44 and hip at 22; hands sit 16 to 18 out at height
    // 38, and feet 12 to 14 out at 6.
    const StickFigure stand{58, 44, 22, {-16, 38}, {18, 38}, {-12, 6}, {14, 6}};
    table[0] = stand;  // standPose
    table[1] = stand;  // blinkPose
    // The two walk poses swap sides: A raises the second hand to 46 and lifts the first foot to
    // 12, and B does the reverse.
    table[2] = {58, 44, 22, {-14, 30}, {16, 46}, {-8, 12}, {18, 6}};
    table[3] = {58, 44, 22, {-16, 46}, {14, 30}, {-16, 6}, {8, 12}};
    // Held: the head rises to 62, both hands go up to 62, and the feet hang at 10.
    table[4] = {62, 44, 22, {-18, 62}, {20, 62}, {-16, 10}, {16, 10}};
    table[5] = {64, 48, 28, {-18, 48}, {-6, 52}, {-4, 18}, {10, 14}};
    // Landing scales the stand's heights by 0.78 and lowers them a little further: head 58 × 0.78
    // − 6 ≈ 39.2, shoulders 44 × 0.78 − 4 ≈ 30.3, hip 22 × 0.78 − 2 ≈ 15.2.
    table[6] = {58 * d - 6, 44 * d - 4, 22 * d - 2, {-14, 28}, {16, 28}, {-12, 6}, {14, 6}};
    return table;
}();

}  // namespace

QColor StickFighterRenderer::inkColour(StickFighterInk ink) {
    if (ink == StickFighterInk::black) return QColor::fromRgbF(0.08f, 0.08f, 0.08f, 1.0f);
    return QColor::fromRgbF(0.78f, 0.08f, 0.08f, 1.0f);
}

StickFighterPose StickFighterRenderer::pose(const WalkerPresentation& presentation) {
    switch (presentation.state) {
    case StickFighterState::grabbed: return StickFighterPose::heldPose;
    case StickFighterState::flying: return StickFighterPose::flightPose;
    case StickFighterState::landing: return StickFighterPose::landingPose;
    case StickFighterState::walking:
        // Even walk frames show pose A and odd ones show pose B, so the legs alternate from frame
        // to frame.
        return presentation.walkFrame % 2 == 0 ? StickFighterPose::walkPoseA : StickFighterPose::walkPoseB;
    // Idle falls through to the shared return, which is the only place the blink is chosen, so a
    // walking or carried fighter never shows shut eyes.
    case StickFighterState::idle: break;
    }
    return presentation.eyesClosed ? StickFighterPose::blinkPose : StickFighterPose::standPose;
}

StickFigure StickFighterRenderer::figure(StickFighterPose pose) { return figures[static_cast<std::size_t>(pose)]; }

void StickFighterRenderer::paintFigure(QPainter& painter, const WalkerPresentation& presentation, const QRectF& r) const {
    const StickFighterPose shown = pose(presentation);
    const StickFigure f = figure(shown);
    const double x = r.center().x();
    // Only x is shifted to the rect's centre; the figure's y values pass through unchanged.
    const auto at = [x](QPointF offset) { return QPointF(x + offset.x(), offset.y()); };

    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(inkColour(ink_), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A ring of radius 8 around (centre, headY), stroked and left unfilled.
    painter.drawEllipse(QPointF(x, f.headY), headDiameter / 2, headDiameter / 2);

    QPainterPath body;
    // The spine starts at headY minus the radius, the ring's edge on the hip side, and runs to the
    // hip.
    body.moveTo(x, f.headY - headDiameter / 2);
    body.lineTo(x, f.hipY);
    // Each limb pair is one stroke from the first hand through the shoulder to the second hand, so
    // the round join bends at the shoulder; the legs join the same way at the hip.
    body.moveTo(at(f.firstHand));
    body.lineTo(x, f.shoulderY);
    body.lineTo(at(f.secondHand));
    body.moveTo(at(f.firstFoot));
    body.lineTo(x, f.hipY);
    body.lineTo(at(f.secondFoot));
    painter.drawPath(body);

    if (shown != StickFighterPose::blinkPose) return;
    // The shut eyes are the same both ways round, so the mirror leaves them where they are.
    pen.setWidthF(eyeLineWidth);
    painter.setPen(pen);
    // Two 3-point dashes at the head's centre height, 2 points apart across the middle.
    painter.drawLine(QPointF(x - 4, f.headY), QPointF(x - 1, f.headY));
    painter.drawLine(QPointF(x + 1, f.headY), QPointF(x + 4, f.headY));
}

}  // namespace glimmets

#pragma once

#include "Characters/StickFighter/StickFighterModel.h"
#include "Characters/Walker/WalkerRenderer.h"

#include <QColor>
#include <QPointF>

namespace glimmets {

// The picture a stick fighter shows.
enum class StickFighterPose { standPose, blinkPose, walkPoseA, walkPoseB, heldPose, flightPose, landingPose };

// One pose of the figure, in points: x from the view's middle for a figure facing right, y above its
// bottom edge.
struct StickFigure {
    double headY = 0;  // the centre of the head
    double shoulderY = 0;
    double hipY = 0;
    QPointF firstHand, secondHand, firstFoot, secondFoot;
};

// The stick figure drawn with lines in its ink, without antialiasing: a 16-point head ring, the spine,
// the arms through the shoulder and the legs through the hip, 3 points wide with round ends; mirrored
// about the middle when facing left. Needs no art.
class StickFighterRenderer final : public WalkerPlaceholderRenderer {
public:
    static constexpr double headDiameter = 16;
    static constexpr double lineWidth = 3;
    static constexpr double eyeLineWidth = 2;
    // How far the landing squash lowers the body.
    static constexpr double landingSquash = 0.78;

    explicit StickFighterRenderer(StickFighterInk ink) : ink_(ink) {}

    static QColor inkColour(StickFighterInk ink);
    // The pose for what the view shows: the walk's two leg poses by its walk frame, the blink only idle.
    static StickFighterPose pose(const WalkerPresentation& presentation);
    static StickFigure figure(StickFighterPose pose);

    StickFighterInk ink() const { return ink_; }

protected:
    bool mirrors(double facing) const override { return facing < 0; }
    void paintFigure(QPainter& painter, const WalkerPresentation& presentation, const QRectF& r) const override;

private:
    StickFighterInk ink_;
};

}  // namespace glimmets

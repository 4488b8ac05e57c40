#pragma once

#include "Characters/Ball/BallModel.h"
#include "Runtime/Rendering/PixelArtStateRenderer.h"

#include <QColor>
#include <QRectF>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the Ball's state (GlimmetStateRenderer); the Ball is never mirrored.
using BallRenderer = GlimmetStateRenderer<BallState>;

// The placeholder: an orange disc 12 points smaller than the panel's short side, 6 points above its bottom
// edge, with a yellow oval highlight; squashed to 0.88 about the bottom edge while grabbed and landing.
class PlaceholderBallRenderer final : public BallRenderer {
public:
    static QColor body() { return QColor(255, 149, 0); }
    static QColor highlight() { return QColor(255, 204, 0, 204); }
    static constexpr double squash = 0.88;

    void draw(QPainter& painter, BallState state, const QRectF& rect) const override;
};

// The Ball's three pictures ("ball-idle" the fallback of the others; the carried ball shows it too),
// fitted into the whole rectangle, standing on its bottom edge; the placeholder while none is ready.
class PixelArtBallRenderer final
    : public PixelArtStateRenderer<PixelArtBallRenderer, BallState, PlaceholderBallRenderer> {
public:
    static constexpr const char* idleStem = "ball-idle";
    static std::string stem(BallState state);
    // Idle, grabbed, airborne: the pictures without which a new view draws the placeholder.
    static std::vector<std::string> allStems();

    using PixelArtStateRenderer::PixelArtStateRenderer;
};

}  // namespace glimmets

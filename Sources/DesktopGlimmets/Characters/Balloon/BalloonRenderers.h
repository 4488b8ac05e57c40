#pragma once

#include "Characters/Balloon/BalloonModel.h"
#include "Runtime/Rendering/PixelArtStateRenderer.h"

#include <QColor>
#include <QRectF>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the Balloon's state (GlimmetStateRenderer) inside the grounded draw bounds of the rectangle; the
// Balloon is never mirrored.
class BalloonRenderer : public GlimmetStateRenderer<BalloonState> {
public:
    // The grounded draw bounds of a view rectangle (the lower 70/97 of it, centred).
    static QRectF drawBounds(const QRectF& rect);
};

// The placeholder: a red oval with a white shine and a brown knot on a white string down to the panel's
// bottom; while grabbed it is squashed to 0.78 about the bottom edge and its string curls.
class PlaceholderBalloonRenderer final : public BalloonRenderer {
public:
    static QColor body() { return QColor(255, 59, 48); }
    static QColor shine() { return QColor(255, 255, 255, 217); }
    static QColor knot() { return QColor(162, 132, 94); }
    static constexpr double squash = 0.78;

    void draw(QPainter& painter, BalloonState state, const QRectF& rect) const override;
};

// The Balloon's three pictures ("balloon-idle" the fallback of the others), fitted into the grounded draw
// bounds, standing on their bottom edge; the placeholder while none is ready.
class PixelArtBalloonRenderer final
    : public PixelArtStateRenderer<PixelArtBalloonRenderer, BalloonState, PlaceholderBalloonRenderer, BalloonRenderer> {
public:
    static constexpr const char* idleStem = "balloon-idle";
    static std::string stem(BalloonState state);
    // Idle, grabbed, rising: the pictures without which a new view draws the placeholder.
    static std::vector<std::string> allStems();
    static QRectF pictureArea(BalloonState, const QRectF& rect) { return drawBounds(rect); }

    using PixelArtStateRenderer::PixelArtStateRenderer;
};

}  // namespace glimmets

#pragma once

#include "Characters/Hopper/HopperModel.h"
#include "Runtime/Rendering/PixelArtStateRenderer.h"

#include <QColor>
#include <QRectF>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the Hopper's state (GlimmetStateRenderer); the Hopper is never mirrored.
using HopperRenderer = GlimmetStateRenderer<HopperState>;

// The placeholder Hopper: a teal oval body with a lighter belly and two eyes looking up while grabbed;
// squashed to 0.82 of its height about the bottom edge while grabbed and landing.
class PlaceholderHopperRenderer final : public HopperRenderer {
public:
    static QColor body() { return QColor(48, 176, 199); }
    static QColor belly() { return QColor(50, 173, 230); }
    static constexpr double bellyOpacity = 0.65;
    static constexpr double squash = 0.82;

    void draw(QPainter& painter, HopperState state, const QRectF& rect) const override;
};

// The Hopper's pictures, one per state (the ball while carried), each falling back to "hopper-idle":
// fitted into the grounded draw bounds when free and into the whole rectangle as a ball, standing on the
// bottom edge, with hard pixel edges; the placeholder while no picture is ready.
class PixelArtHopperRenderer final
    : public PixelArtStateRenderer<PixelArtHopperRenderer, HopperState, PlaceholderHopperRenderer> {
public:
    static constexpr const char* idleStem = "hopper-idle";
    // The picture of a state (the idle one for idle).
    static std::string stem(HopperState state);
    // The four pictures without which a new view draws the placeholder (the ball falls back to idle).
    static std::vector<std::string> requiredStems();
    // Every picture the renderer may ask for.
    static std::vector<std::string> allStems();
    // The free Hopper stands in the grounded bounds (the lower 70/97 of an enlarged panel), the ball in
    // the whole rectangle.
    static QRectF pictureArea(HopperState state, const QRectF& rect);

    using PixelArtStateRenderer::PixelArtStateRenderer;
};

}  // namespace glimmets

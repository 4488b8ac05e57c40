#pragma once

#include "Characters/Grandson/GrandsonModel.h"
#include "Foundation/DesktopGeometry.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/Rendering/PixelArtStandingFigureRenderer.h"
#include "Runtime/Rendering/PixelArtStemChain.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// What a Grandson view draws.
struct GrandsonFigure {
    GrandsonState state = GrandsonState::idle;
    double facing = 1;
    bool eyesClosed = false;
    std::optional<GrandsonSandalHitExpression> sandalHitExpression;

    bool operator==(const GrandsonFigure&) const = default;
};

// Draws the Grandson into a view's bounds (Qt coordinates, y down), standing on the bottom edge and
// mirrored about the middle when he faces left. Never waits for art; an inactive painter draws nothing.
class GrandsonRenderer {
public:
    virtual ~GrandsonRenderer() = default;
    virtual void draw(QPainter& painter, const GrandsonFigure& figure, const QRectF& rect) const = 0;
};

// The Grandson from simple shapes while his art is missing: a teal shirt over navy trousers, a round face
// under dark hair, white shoes; the state squashes him a little.
class PlaceholderGrandsonRenderer final : public GrandsonRenderer {
public:
    using ShapeKind = PlaceholderFigureShape::Kind;
    using Shape = PlaceholderFigureShape;

    static QColor trousers() { return QColor::fromRgbF(0.18f, 0.22f, 0.38f); }
    static QColor shirtShadow() { return QColor::fromRgbF(0.14f, 0.40f, 0.44f); }
    static QColor shirt() { return QColor::fromRgbF(0.20f, 0.55f, 0.58f); }
    static QColor hair() { return QColor::fromRgbF(0.22f, 0.14f, 0.10f); }
    static QColor face() { return QColor::fromRgbF(0.72f, 0.52f, 0.38f); }
    static QColor eye() { return QColor::fromRgbF(0.12f, 0.12f, 0.12f); }
    static QColor accent() { return QColor::fromRgbF(0.95f, 0.75f, 0.25f); }
    static QColor shoe() { return QColor::fromRgbF(0.92f, 0.92f, 0.92f); }

    // The vertical squash of a state about the bottom centre.
    static double stateFactor(GrandsonState state);
    // Every shape in drawing order; `uptime` (seconds) lifts the stepping foot of a wander.
    static std::vector<Shape> shapes(GrandsonState state, bool eyesClosed, double uptime);

    void draw(QPainter& painter, const GrandsonFigure& figure, const QRectF& rect) const override;
};

// The Grandson's sprites, looked up without blocking along each pose's chain of stand-ins (ending in
// "grandson-idle"); while none is ready the placeholder draws.
class PixelArtGrandsonRenderer final
    : public PixelArtStandingFigureRenderer<PixelArtGrandsonRenderer, GrandsonRenderer, GrandsonFigure, PlaceholderGrandsonRenderer> {
public:
    static constexpr const char* idleStem = "grandson-idle";

    using StemChain = PixelArtStemChain<3>;
    static StemChain stems(const GrandsonFigure& figure);
    // The sandal-hit poses in their order.
    static const std::vector<std::string>& sandalHitPoseNames();
    // Every pose, the pose canvas's order.
    static const std::vector<std::string>& poseNames();

    explicit PixelArtGrandsonRenderer(ReadyImage readyImage = {}) : PixelArtStandingFigureRenderer(std::move(readyImage)) {}
};

// The renderer a new Grandson view keeps: the pixel-art one when "grandson-idle" exists, else the placeholder.
std::unique_ptr<GrandsonRenderer> makeGrandsonRenderer();

}  // namespace glimmets

#pragma once

#include "Characters/Abuela/AbuelaModel.h"
#include "Foundation/DesktopGeometry.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/Rendering/PixelArtStandingFigureRenderer.h"
#include "Runtime/Rendering/PixelArtStemChain.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// What an Abuela view draws.
struct AbuelaFigure {
    AbuelaState state = AbuelaState::idle;
    double facing = 1;
    bool eyesClosed = false;
    AbuelaGrabbedExpression grabbedExpression = AbuelaGrabbedExpression::standard;
    bool isCatchPresentation = false;
    bool isReconcilePresentation = false;
    bool isWindUpPresentation = false;

    bool operator==(const AbuelaFigure&) const = default;
};

// Draws Abuela into a view's bounds (Qt coordinates, y down), standing on the bottom edge and mirrored
// about the middle when she faces left. Never waits for art; an inactive painter draws nothing.
class AbuelaRenderer {
public:
    virtual ~AbuelaRenderer() = default;
    virtual void draw(QPainter& painter, const AbuelaFigure& figure, const QRectF& rect) const = 0;
};

// Abuela from simple shapes while her art is missing: a grey-blue dress, a round face under white hair
// with a bun, dark shoes; a raised hand while gesturing, the sandal held up during attention. The state
// squashes her a little; the held face and the gag's flags are not drawn.
class PlaceholderAbuelaRenderer final : public AbuelaRenderer {
public:
    using ShapeKind = PlaceholderFigureShape::Kind;
    using Shape = PlaceholderFigureShape;

    static QColor skin() { return QColor::fromRgbF(0.94f, 0.80f, 0.72f); }
    static QColor hair() { return QColor::fromRgbF(0.72f, 0.72f, 0.72f); }
    static QColor dress() { return QColor::fromRgbF(0.55f, 0.58f, 0.66f); }
    static QColor dressShadow() { return QColor::fromRgbF(0.42f, 0.45f, 0.52f); }
    static QColor shoes() { return QColor::fromRgbF(0.22f, 0.22f, 0.22f); }
    static QColor eyes() { return QColor::fromRgbF(0.12f, 0.12f, 0.12f); }
    static QColor sandal() { return QColor::fromRgbF(0.95f, 0.75f, 0.25f); }

    // The vertical squash of a state about the bottom centre.
    static double stateFactor(AbuelaState state);
    // Every shape in drawing order; `uptime` (seconds) lifts the stepping shoe of a wander.
    static std::vector<Shape> shapes(AbuelaState state, bool eyesClosed, double uptime);

    void draw(QPainter& painter, const AbuelaFigure& figure, const QRectF& rect) const override;
};

// Abuela's poses, looked up without blocking along each pose's chain of stand-ins (ending in
// "abuela-idle"); while none is ready the placeholder draws.
class PixelArtAbuelaRenderer final
    : public PixelArtStandingFigureRenderer<PixelArtAbuelaRenderer, AbuelaRenderer, AbuelaFigure, PlaceholderAbuelaRenderer> {
public:
    static constexpr const char* idleStem = "abuela-idle";

    using StemChain = PixelArtStemChain<3>;
    static StemChain stems(const AbuelaFigure& figure);
    // Every pose, the pose canvas's order.
    static const std::vector<std::string>& poseNames();

    explicit PixelArtAbuelaRenderer(ReadyImage readyImage = {}) : PixelArtStandingFigureRenderer(std::move(readyImage)) {}
};

// The renderer a new Abuela view keeps: the pixel-art one when "abuela-idle" exists, else the placeholder.
std::unique_ptr<AbuelaRenderer> makeAbuelaRenderer();

}  // namespace glimmets

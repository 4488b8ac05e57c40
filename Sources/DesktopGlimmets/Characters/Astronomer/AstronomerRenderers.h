#pragma once

#include "Characters/Astronomer/AstronomerModel.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QRectF>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QPainter;

namespace glimmets {

// What an Astronomer view draws.
struct AstronomerPresentation {
    AstronomerState state = AstronomerState::idle;
    double facing = 1;
    bool eyesClosed = false;
    double localAstronomerOffsetX = 0;  // model points from the telescope

    bool operator==(const AstronomerPresentation&) const = default;
};

// Draws the telescope and the figure into a view's bounds (Qt coordinates, y down); `animationPhase`
// is in seconds. Never waits for art.
class AstronomerRenderer {
public:
    virtual ~AstronomerRenderer() = default;
    virtual void draw(QPainter& painter, const AstronomerPresentation& shown, double animationPhase,
                      const QRectF& bounds) const = 0;
};

// The scene from strokes, in view points and not scaled: a telescope on its tripod right of centre and
// a stick figure beside it, posed by state.
class PlaceholderAstronomerRenderer final : public AstronomerRenderer {
public:
    void draw(QPainter& painter, const AstronomerPresentation& shown, double animationPhase,
              const QRectF& bounds) const override;
};

// The felt art on its 520 × 400 canvas, fitted to the bounds and standing on their bottom edge; a frame
// whose telescope or figure image is not ready is drawn by the placeholder.
class FeltAstronomerRenderer final : public AstronomerRenderer {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;
    // Every frame of a loop, ascending; asked once per loop when the renderer is made.
    using FrameList = std::function<std::vector<std::string>(std::string_view prefix)>;

    struct Layout {
        QRectF canvas;
        QRectF figure;
        // The vertical line the figure is mirrored about when it faces left (Qt x).
        double mirrorX = 0;
    };
    static Layout layout(const QRectF& bounds, double localAstronomerOffsetX);

    // Without sources: the process's ready images and the bundle's frames.
    explicit FeltAstronomerRenderer(ReadyImage readyImage = {}, FrameList frames = {});

    // The telescope and figure images this frame would draw; a null one means the placeholder draws.
    std::pair<PixelArtImageRef, PixelArtImageRef> images(const AstronomerPresentation& shown,
                                                          double animationPhase) const;
    void draw(QPainter& painter, const AstronomerPresentation& shown, double animationPhase,
              const QRectF& bounds) const override;
    const PlaceholderAstronomerRenderer& fallback() const { return fallback_; }

private:
    PlaceholderAstronomerRenderer fallback_;
    ReadyImage readyImage_;
    std::array<std::vector<std::string>, 7> loops_;  // in the order of the loop prefixes
};

// The felt renderer when the art is available, else the placeholder; chosen once per view.
std::unique_ptr<AstronomerRenderer> makeAstronomerRenderer();

}  // namespace glimmets

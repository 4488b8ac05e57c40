#pragma once

#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/StandingFigureDrawing.h"

#include <functional>
#include <optional>
#include <string>

namespace glimmets {

// A standing figure from its pose sprites, looked up without blocking along the chain of stand-ins that
// `Derived::stems(figure)` names, each drawn on the canvas of the first of `Derived::poseNames()` that
// loads; while none is ready the `Placeholder` draws.
template <class Derived, class Base, class Figure, class Placeholder>
class PixelArtStandingFigureRenderer : public Base {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

    // The size of the first pose that loads (blocking, once per process), else 104 × 80.
    static QSizeF sharedCanvas() {
        static const QSizeF canvas = PixelArt::firstPoseCanvas(Derived::poseNames(), std::nullopt);
        return canvas;
    }

    // Without a lookup the pixel-art store's ready images serve.
    explicit PixelArtStandingFigureRenderer(ReadyImage readyImage)
        : readyImage_(readyImage ? std::move(readyImage)
                                 : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {}

    const Placeholder& fallback() const { return fallback_; }

    void draw(QPainter& painter, const Figure& figure, const QRectF& rect) const override {
        if (!StandingFigureDrawing::isActive(painter)) return;
        const PixelArtImageRef sprite = Derived::stems(figure).firstReady(readyImage_);
        if (!sprite) {
            fallback_.draw(painter, figure, rect);
            return;
        }
        StandingFigureDrawing::drawSprite(painter, *sprite, figure.facing, rect, sharedCanvas());
    }

private:
    Placeholder fallback_;
    ReadyImage readyImage_;
};

}  // namespace glimmets

#pragma once

#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QPainter>
#include <QRectF>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

// What the creatures that cling to the screen share in their views: a 104 × 80 panel drawn by one
// renderer kept for the view's life from a small presentation value, repainted only when that value
// changes, with the press, drag and click of the shared pointer handler. A view made without a renderer
// chooses one from the art that exists.
template <class Presentation, class Renderer, class PixelArtRenderer, class PlaceholderRenderer>
class SurfaceCreatureView : public GlimmetPointerContentView {
public:
    using HasImages = std::function<bool(std::span<const std::string> stems)>;

    static constexpr DesktopSize designSize{104, 80};

    DesktopSize preferredSize() const override { return designSize; }

    const Presentation& presentation() const { return presentation_; }
    const Renderer& renderer() const { return *renderer_; }
    // True when the presentation changed (and a repaint is scheduled).
    bool apply(const Presentation& next) { return GlimmetViewDirty::apply(*this, next, presentation_); }

    // The art renderer when every one of its pictures exists, else the placeholder for the view's life.
    static std::unique_ptr<Renderer> chooseRenderer(const HasImages& hasImages = {}) {
        const std::vector<std::string> stems = PixelArtRenderer::allStems();
        return makeArtOrPlaceholder<PixelArtRenderer, PlaceholderRenderer>(stems, hasImages);
    }

protected:
    SurfaceCreatureView(GlimmetPointerGesture::Mode mode, GlimmetPointerGesture::AnchorTime anchorTime,
                        std::unique_ptr<Renderer> renderer)
        : GlimmetPointerContentView(mode, anchorTime), renderer_(renderer ? std::move(renderer) : chooseRenderer()) {
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::ClickFocus);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        renderer_->draw(painter, presentation_, QRectF(rect()));
    }

private:
    std::unique_ptr<Renderer> renderer_;
    Presentation presentation_;
};

namespace SurfaceCreatureDrawing {

// The bounds a grounded figure is fitted into (the whole rectangle at the design size; a band along
// the bottom edge in a grown panel), in the rectangle's y-down coordinates.
QRectF groundedBounds(const QRectF& rect);
// Turns the painter so that y grows upward from the rectangle's bottom-left corner.
void fromBottomLeft(QPainter& painter, const QRectF& rect);

}  // namespace SurfaceCreatureDrawing

}  // namespace glimmets

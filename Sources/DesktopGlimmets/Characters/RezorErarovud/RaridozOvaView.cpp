/*
 * Builds the kart's view around a renderer, choosing pixel art when the four state sprites exist
 * and the placeholder otherwise, and paints the presentation into the widget's whole rectangle.
 */
#include "RaridozOvaView.h"

#include "Runtime/Rendering/ArtOrPlaceholder.h"

#include <QPainter>

namespace glimmets {

RaridozOvaView::RaridozOvaView() : RaridozOvaView(makeRenderer()) {}

RaridozOvaView::RaridozOvaView(std::unique_ptr<RaridozOvaRenderer> renderer)
    : VehicleView(renderer ? std::move(renderer) : std::make_unique<PlaceholderRaridozOvaRenderer>()) {}

RaridozOvaView::~RaridozOvaView() = default;

std::unique_ptr<RaridozOvaRenderer> RaridozOvaView::makeRenderer(const HasImages& hasImages) {
    using Art = PixelArtRaridozOvaRenderer;
    // Only the four state stems are checked; the ride composite is not required.
    const auto stems = {std::string(Art::idleStem), std::string(Art::grabbedStem), std::string(Art::flyingStem),
                        std::string(Art::landingStem)};
    return makeArtOrPlaceholder<PixelArtRaridozOvaRenderer, PlaceholderRaridozOvaRenderer>(stems, hasImages);
}

void RaridozOvaView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawPresentation(painter, QRectF(rect()));
}

}  // namespace glimmets

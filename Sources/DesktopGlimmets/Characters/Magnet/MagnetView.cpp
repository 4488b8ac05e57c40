/*
 * Builds the Magnet's content view around a renderer picked from the art that exists, falling back
 * to the placeholder. It maps whatever behaviour the host applies onto one Magnet state before
 * showing it.
 */
#include "Characters/Magnet/MagnetView.h"

#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

namespace glimmets {

MagnetView::MagnetView() : MagnetView(chooseRenderer()) {}

// A null renderer is replaced by the placeholder, so the view always has one to draw with. Presses
// use the immediate gesture mode.
MagnetView::MagnetView(std::unique_ptr<MagnetRenderer> renderer)
    : GlimmetStateView(renderer ? std::move(renderer) : std::make_unique<PlaceholderMagnetRenderer>(),
                       GlimmetPointerGesture::Mode::immediate) {}

MagnetView::~MagnetView() = default;

std::unique_ptr<MagnetRenderer> MagnetView::chooseRenderer(const HasImage& hasImage) {
    const std::string idle = PixelArtMagnetRenderer::idleStem;
    return makeArtOrPlaceholder<PixelArtMagnetRenderer, PlaceholderMagnetRenderer>(idle, hasImage);
}

void MagnetView::applyBehavior(const GlimmetBehavior& behavior) {
    MagnetState next = MagnetState::idle;
    // Only a MagnetModel supplies its own state; for any other behaviour the default idle stands
    // unless it is airborne.
    if (const auto* magnet = dynamic_cast<const MagnetModel*>(&behavior)) {
        next = magnet->state();
    } else if (behavior.isAirborne()) {
        next = MagnetState::flying;
    }
    showState(next);
}

}  // namespace glimmets

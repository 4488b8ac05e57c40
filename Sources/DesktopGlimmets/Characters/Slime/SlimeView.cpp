#include "Characters/Slime/SlimeView.h"

#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

namespace glimmets {

SlimeView::SlimeView() : SlimeView(chooseRenderer()) {}

SlimeView::SlimeView(std::unique_ptr<SlimeRenderer> renderer)
    : GlimmetStateView(renderer ? std::move(renderer) : std::make_unique<PlaceholderSlimeRenderer>(),
                       GlimmetPointerGesture::Mode::gated, GlimmetPointerGesture::AnchorTime::press) {
    pointer().setClickHandler([this](GlimmetContentView&) {
        if (clicked_) clicked_();
    });
}

SlimeView::~SlimeView() = default;

std::unique_ptr<SlimeRenderer> SlimeView::chooseRenderer(const HasImages& hasImages) {
    const std::vector<std::string> stems = PixelArtSlimeRenderer::bodyStems();
    return makeArtOrPlaceholder<PixelArtSlimeRenderer, PlaceholderSlimeRenderer>(stems, hasImages);
}

void SlimeView::applyBehavior(const GlimmetBehavior& behavior) {
    if (const auto* slime = dynamic_cast<const SlimeModel*>(&behavior)) {
        showState(slime->state());
        return;
    }
    SlimeState next = SlimeState::idle;
    if (!behavior.presentation().landing && behavior.isAirborne()) next = SlimeState::airborne;
    showState(next);
}

}  // namespace glimmets

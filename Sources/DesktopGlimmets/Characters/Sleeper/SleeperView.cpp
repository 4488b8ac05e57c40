#include "Characters/Sleeper/SleeperView.h"

#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

namespace glimmets {

SleeperView::SleeperView() : SleeperView(chooseRenderer()) {}

SleeperView::SleeperView(std::unique_ptr<SleeperRenderer> renderer)
    : GlimmetStateView(renderer ? std::move(renderer) : std::make_unique<PlaceholderSleeperRenderer>(),
                       GlimmetPointerGesture::Mode::immediate) {}

SleeperView::~SleeperView() = default;

std::unique_ptr<SleeperRenderer> SleeperView::chooseRenderer(const HasImages& hasImages) {
    const std::vector<std::string> stems = PixelArtSleeperRenderer::allStems();
    return makeArtOrPlaceholder<PixelArtSleeperRenderer, PlaceholderSleeperRenderer>(stems, hasImages);
}

void SleeperView::applyBehavior(const GlimmetBehavior& behavior) {
    SleeperState next = SleeperState::grabbed;
    if (const auto* sleeper = dynamic_cast<const SleeperModel*>(&behavior)) {
        next = sleeper->state();
    } else if (behavior.isAirborne()) {
        next = SleeperState::flying;
    } else if (behavior.presentation().landing) {
        next = SleeperState::sleeping;
    }
    showState(next);
}

}  // namespace glimmets

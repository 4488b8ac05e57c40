#include "Characters/Balloon/BalloonView.h"

#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

namespace glimmets {

BalloonView::BalloonView() : BalloonView(chooseRenderer()) {}

BalloonView::BalloonView(std::unique_ptr<BalloonRenderer> renderer)
    : GlimmetStateView(renderer ? std::move(renderer) : std::make_unique<PlaceholderBalloonRenderer>(),
                       GlimmetPointerGesture::Mode::immediate) {}

BalloonView::~BalloonView() = default;

std::unique_ptr<BalloonRenderer> BalloonView::chooseRenderer(const HasImages& hasImages) {
    const std::vector<std::string> stems = PixelArtBalloonRenderer::allStems();
    return makeArtOrPlaceholder<PixelArtBalloonRenderer, PlaceholderBalloonRenderer>(stems, hasImages);
}

void BalloonView::applyBehavior(const GlimmetBehavior& behavior) {
    if (const auto* balloon = dynamic_cast<const BalloonModel*>(&behavior)) {
        showState(balloon->state());
    } else {
        showState(behavior.isAirborne() ? BalloonState::rising : BalloonState::idle);
    }
}

}  // namespace glimmets

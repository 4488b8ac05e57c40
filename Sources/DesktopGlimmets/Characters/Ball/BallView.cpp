#include "Characters/Ball/BallView.h"

#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

namespace glimmets {

BallView::BallView() : BallView(chooseRenderer()) {}

BallView::BallView(std::unique_ptr<BallRenderer> renderer)
    : GlimmetStateView(renderer ? std::move(renderer) : std::make_unique<PlaceholderBallRenderer>(),
                       GlimmetCarriedPressPointer::FreedRelease::throwFromPress) {}

BallView::~BallView() = default;

std::unique_ptr<BallRenderer> BallView::chooseRenderer(const HasImages& hasImages) {
    const std::vector<std::string> stems = PixelArtBallRenderer::allStems();
    return makeArtOrPlaceholder<PixelArtBallRenderer, PlaceholderBallRenderer>(stems, hasImages);
}

DesktopSize BallView::preferredSize() const { return state() == BallState::controlled ? controlledSize : freeSize; }

void BallView::applyBehavior(const GlimmetBehavior& behavior) {
    if (const auto* ball = dynamic_cast<const BallModel*>(&behavior)) {
        showState(ball->state());
    } else if (behavior.presentation().landing) {
        showState(BallState::landing);
    } else {
        showState(behavior.isAirborne() ? BallState::airborne : BallState::idle);
    }
}

}  // namespace glimmets

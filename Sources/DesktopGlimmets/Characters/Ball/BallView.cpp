/*
 * Shows the Ball's model state through the art-state base. By default the renderer is chosen from
 * the art available. Panel size, uniform pixel scale and carried handling all follow whether the
 * state is controlled.
 */
#include "Characters/Ball/BallView.h"

namespace glimmets {

BallView::BallView() : BallView(chooseRenderer()) {}

BallView::BallView(std::unique_ptr<BallRenderer> renderer)
    : GlimmetArtStateView(std::move(renderer), GlimmetCarriedPressPointer::FreedRelease::throwFromPress) {}

BallView::~BallView() = default;

// Controlled gives 32 × 32; every other state gives 104 × 80.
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

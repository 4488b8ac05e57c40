/*
 * Shows the Balloon's model state through the art-state base. The renderer is chosen from the
 * available art unless one is passed in. The base gets the immediate gesture mode.
 */
#include "Characters/Balloon/BalloonView.h"

namespace glimmets {

BalloonView::BalloonView() : BalloonView(chooseRenderer()) {}

BalloonView::BalloonView(std::unique_ptr<BalloonRenderer> renderer)
    : GlimmetArtStateView(std::move(renderer), GlimmetPointerGesture::Mode::immediate) {}

BalloonView::~BalloonView() = default;

void BalloonView::applyBehavior(const GlimmetBehavior& behavior) {
    if (const auto* balloon = dynamic_cast<const BalloonModel*>(&behavior)) {
        showState(balloon->state());
    } else {
        // Another model never shows the grabbed picture: airborne maps to rising, anything else to
        // idle.
        showState(behavior.isAirborne() ? BalloonState::rising : BalloonState::idle);
    }
}

}  // namespace glimmets

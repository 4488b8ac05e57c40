/*
 * Builds the Slime's view with a gated pointer gesture anchored at the press, and forwards clicks
 * to a hook that the stain companion can set. applyBehavior shows a SlimeModel's own state, and
 * for other models derives idle or airborne.
 */
#include "Characters/Slime/SlimeView.h"

namespace glimmets {

SlimeView::SlimeView() : SlimeView(chooseRenderer()) {}

SlimeView::SlimeView(std::unique_ptr<SlimeRenderer> renderer)
    : GlimmetArtStateView(std::move(renderer), GlimmetPointerGesture::Mode::gated,
                          GlimmetPointerGesture::AnchorTime::press) {
    pointer().setClickHandler([this](GlimmetContentView&) {
        // Without a hook, a click does nothing.
        if (clicked_) clicked_();
    });
}

SlimeView::~SlimeView() = default;

void SlimeView::applyBehavior(const GlimmetBehavior& behavior) {
    if (const auto* slime = dynamic_cast<const SlimeModel*>(&behavior)) {
        showState(slime->state());
        return;
    }
    SlimeState next = SlimeState::idle;
    // Landing takes precedence, so an airborne model that is landing shows idle.
    if (!behavior.presentation().landing && behavior.isAirborne()) next = SlimeState::airborne;
    showState(next);
}

}  // namespace glimmets

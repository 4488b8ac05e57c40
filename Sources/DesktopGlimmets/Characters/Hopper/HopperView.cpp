/*
 * Gives the Hopper's view its size, insets and state, switching to the ball's values while the
 * model is `controlled` and turning any behaviour into a HopperState.
 */
#include "Characters/Hopper/HopperView.h"

namespace glimmets {

// The default view delegates to the renderer-taking one with chooseRenderer's result.
HopperView::HopperView() : HopperView(chooseRenderer()) {}

HopperView::HopperView(std::unique_ptr<HopperRenderer> renderer)
    : GlimmetArtStateView(std::move(renderer), GlimmetCarriedPressPointer::FreedRelease::throwFromPress) {}

HopperView::~HopperView() = default;

DesktopSize HopperView::preferredSize() const { return state() == HopperState::controlled ? ballSize : freeSize; }

GlimmetEdgeInsets HopperView::contactFrameInsets() const {
    // In both sizes the top inset is 17 % of the height (5.44 of 32, 13.6 of 80); the ball's sides
    // are 22 % of 32.
    if (state() == HopperState::controlled) return {.top = 5.44, .left = 7.04, .bottom = 0, .right = 7.04};
    return {.top = 13.6, .left = 22.68, .bottom = 0, .right = 22.68};
}

void HopperView::applyBehavior(const GlimmetBehavior& behavior) {
    // Another model never yields grabbed or controlled: landing wins over airborne, and otherwise
    // idle.
    HopperState next = HopperState::idle;
    if (const auto* hopper = dynamic_cast<const HopperModel*>(&behavior)) {
        next = hopper->state();
    } else if (behavior.presentation().landing) {
        next = HopperState::landing;
    } else if (behavior.isAirborne()) {
        next = HopperState::airborne;
    }
    showState(next);
}

}  // namespace glimmets

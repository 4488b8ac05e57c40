/*
 * Chooses the Sleeper's shown state from any behaviour. It uses the SleeperModel's own state where
 * there is one, else flying while airborne, sleeping on landing, and grabbed otherwise. Presses
 * act at once, since the view uses the immediate pointer mode.
 */
#include "Characters/Sleeper/SleeperView.h"

namespace glimmets {

SleeperView::SleeperView() : SleeperView(chooseRenderer()) {}

SleeperView::SleeperView(std::unique_ptr<SleeperRenderer> renderer)
    : GlimmetArtStateView(std::move(renderer), GlimmetPointerGesture::Mode::immediate) {}

SleeperView::~SleeperView() = default;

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

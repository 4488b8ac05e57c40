/*
 * Turns a behaviour into the Screen Walker's presentation, and apply schedules a repaint only when
 * the new value differs from the last one.
 */
#include "Characters/SurfaceCreatures/ScreenWalkerView.h"

namespace glimmets {

void ScreenWalkerView::applyBehavior(const GlimmetBehavior& behavior) {
    if (const auto* walker = dynamic_cast<const ScreenWalkerModel*>(&behavior)) {
        apply({walker->state(), walker->wigglePhase(), walker->isOnWall(), walker->floorFacing()});
        return;
    }
    // Another creature's model keeps the last wiggle phase, wall and facing. Being airborne wins
    // over ground motion, which wins over idle.
    ScreenWalkerPresentation next = presentation();
    next.state = behavior.isAirborne()          ? ScreenWalkerState::flying
                 : behavior.wantsGroundMotion() ? ScreenWalkerState::wiggling
                                                : ScreenWalkerState::idle;
    apply(next);
}

}  // namespace glimmets

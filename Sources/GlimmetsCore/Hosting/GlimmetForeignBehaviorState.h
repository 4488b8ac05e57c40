#pragma once

#include "Hosting/GlimmetBehavior.h"

namespace glimmets {

// The state a view shows for a creature whose model is not its own, from what every behaviour answers:
// landing, flying while airborne, walking while it wants ground motion, otherwise `otherwise`.
template <class State>
State foreignBehaviorState(const GlimmetBehavior& behavior, State otherwise) {
    if (behavior.presentation().landing) return State::landing;
    if (behavior.isAirborne()) return State::flying;
    if (behavior.wantsGroundMotion()) return State::walking;
    return otherwise;
}

}  // namespace glimmets

#pragma once

#include "Hosting/GlimmetBehavior.h"

namespace glimmets {

// A view's own states for the poses it shows for any behaviour.
template <class State>
struct GlimmetShownPoseStates {
    State rest;
    State walking;
    State flying;
    State landing;
};

// The pose of a model the view does not know, from what every behaviour answers: landing, else in the
// air, else walking on the ground, else at rest.
template <class State>
State shownPoseState(const GlimmetBehavior& behavior, const GlimmetShownPoseStates<State>& states) {
    if (behavior.presentation().landing) return states.landing;
    if (behavior.isAirborne()) return states.flying;
    if (behavior.wantsGroundMotion()) return states.walking;
    return states.rest;
}

}  // namespace glimmets

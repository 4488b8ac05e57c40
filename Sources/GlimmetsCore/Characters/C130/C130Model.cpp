/*
 * Parked plane states. The flyby calls switch the plane to and from flying, and while flying,
 * grab, release and land are ignored. A release parks it and may turn it.
 */
#include "Characters/C130/C130Model.h"

#include <cmath>

namespace glimmets {

GlimmetPresentation C130Model::presentation() const {
    const bool parked = state_ == C130State::parked;
    // Parked shows as fully landed.
    return {.isParachuteVisible = false, .landing = parked, .landingProgress = parked ? 1.0 : 0.0};
}

void C130Model::grab() {
    if (state_ != C130State::flying) state_ = C130State::grabbed;
}

void C130Model::release(DesktopPoint velocity) {
    if (state_ == C130State::flying) return;
    // An x speed of 25 faces it right; 20 or less keeps its facing.
    if (std::abs(velocity.x) > turnThrowSpeed) facing_ = velocity.x > 0 ? 1 : -1;
    state_ = C130State::parked;
}

void C130Model::land() {
    if (state_ != C130State::flying) state_ = C130State::parked;
}

GlimmetActivityClass C130Model::simulationActivityClass() const {
    // Only parked counts as idle.
    return state_ == C130State::parked ? GlimmetActivityClass::idle : GlimmetActivityClass::realtime;
}

}  // namespace glimmets

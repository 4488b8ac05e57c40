/*
 * Runs Sticky as three states. A grab zeroes its velocity, and a release or a knock hard enough to
 * take starts a flight. Each step in flight applies SurfaceCling's gravity and drag, and any
 * contact report calls stick, which zeroes the velocity and returns it to idle.
 */
#include "Characters/SurfaceCreatures/StickyModel.h"

#include "Characters/SurfaceCreatures/SurfaceCling.h"
#include "Hosting/GlimmetHostTick.h"

namespace glimmets {

void StickyModel::grab() {
    state_ = StickyState::grabbed;
    velocity_ = {};
}

void StickyModel::release(DesktopPoint velocity) {
    velocity_ = velocity;
    state_ = StickyState::flying;
}

void StickyModel::applyContactImpulse(DesktopPoint impulse) {
    // A knock that SurfaceCling accepts is treated exactly like a throw.
    if (SurfaceCling::takesImpulse(state_ == StickyState::flying, impulse)) release(impulse);
}

DesktopPoint StickyModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // Only flight moves it; idle and grabbed always return zero displacement.
    if (dt <= 0 || state_ != StickyState::flying) return {};
    return SurfaceCling::flightStep(velocity_, tuning_.gravity, tuning_.airDragPerSecond, dt);
}

void StickyModel::stick() {
    velocity_ = {};
    state_ = StickyState::idle;
}

GlimmetActivityClass StickyModel::simulationActivityClass() const {
    return state_ == StickyState::flying ? GlimmetActivityClass::realtime : GlimmetActivityClass::idle;
}

}  // namespace glimmets

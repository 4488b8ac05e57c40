/*
 * Runs the rocket ship as a small body state machine: thrown or pushed hard enough it flies, then
 * lands and stands. While the ride marks it occupied it drops pushes and ticks in realtime. The
 * pose and the offscreen permission are only stored here for others to read.
 */
#include "BoosterRocketModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Motion/GlimmetPhaseTimer.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

GlimmetPresentation BoosterRocketModel::presentation() const {
    const bool inAir = state_ == BoosterRocketState::grabbed || state_ == BoosterRocketState::flying;
    return GlimmetPresentation{false, !inAir, inAir ? 0.0 : 1.0};
}

GlimmetActivityClass BoosterRocketModel::simulationActivityClass() const {
    // An occupied ship, or one in any state but idle, ticks in realtime.
    if (isOccupied_ || state_ != BoosterRocketState::idle) return GlimmetActivityClass::realtime;
    return GlimmetActivityClass::idle;
}

void BoosterRocketModel::beginOccupied() {
    landingElapsed_ = 0;
    // Starting a ride cancels any flight or landing and stands the ship idle.
    velocity_ = {};
    state_ = BoosterRocketState::idle;
    isOccupied_ = true;
}

void BoosterRocketModel::grab() {
    state_ = BoosterRocketState::grabbed;
    landingElapsed_ = 0;
    velocity_ = {};
}

void BoosterRocketModel::release(DesktopPoint velocity) {
    faceToward(velocity.x);
    velocity_ = velocity;
    state_ = BoosterRocketState::flying;
    landingElapsed_ = 0;
}

void BoosterRocketModel::applyContactImpulse(DesktopPoint impulse) {
    // An occupied ship drops every push.
    if (isOccupied_) return;
    if (state_ == BoosterRocketState::flying) {
        // In flight any push replaces the velocity whatever its size, and the facing stays as it
        // was.
        velocity_ = impulse;
        return;
    }
    // Other ships need a push of at least 16 points per second, e.g. (10,10) is about 14.1 and is
    // ignored, while (12,12) is about 17 and launches it.
    if (std::hypot(impulse.x, impulse.y) < minimumImpulse) return;
    faceToward(impulse.x);
    velocity_ = impulse;
    state_ = BoosterRocketState::flying;
    landingElapsed_ = 0;
}

DesktopPoint BoosterRocketModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (dt == 0) return {};
    switch (state_) {
    case BoosterRocketState::flying:
        return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case BoosterRocketState::landing:
        // When the landing time is up the ship stands idle; there is no walk to start.
        if (phaseTimeUp(landingElapsed_, dt, tuning_.landingDuration)) state_ = BoosterRocketState::idle;
        return {};
    case BoosterRocketState::idle:
    case BoosterRocketState::grabbed: break;
    }
    return {};
}

void BoosterRocketModel::hitHorizontalBoundary() {
    if (state_ != BoosterRocketState::flying) return;
    // The bounce keeps 30% of the horizontal speed, reversed, and a speed of zero keeps the
    // facing.
    velocity_.x *= -0.3;
    faceToward(velocity_.x);
}

void BoosterRocketModel::land() {
    if (state_ != BoosterRocketState::flying) return;
    landingElapsed_ = 0;
    velocity_ = {};
    state_ = BoosterRocketState::landing;
}

void BoosterRocketModel::faceToward(double horizontalDirection) {
    if (horizontalDirection != 0 && !std::isnan(horizontalDirection)) facing_ = horizontalDirection > 0 ? 1 : -1;
}

}  // namespace glimmets

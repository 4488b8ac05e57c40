/*
 * Moves the Magnet and computes the pull it exerts on others. The host sets `pull_` toward the
 * nearest edge before each `step`; `step` integrates gravity, pull and drag only while flying; and
 * any contact callback sticks it idle. `MagnetField::displacement` is a stateless helper for
 * drawing other creatures toward a dragged Magnet.
 */
#include "Characters/Magnet/MagnetModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

DesktopPoint MagnetField::displacement(DesktopPoint from, DesktopPoint toward, double deltaTime, double speed,
                                       double standoff) {
    // For example, from (0,0) toward (30,40) with a standoff of 10 at 280 pt/s over a 0.05 s step,
    // distance 50 leaves 40 to go, travel is min(40, 14) = 14, and the result is (8.4, 11.2).
    if (!(deltaTime > 0) || !(speed > 0)) return {};
    const double dt = std::min(deltaTime, GlimmetHostTick::maxDeltaTime);
    const DesktopPoint offset{toward.x - from.x, toward.y - from.y};
    const double distance = std::hypot(offset.x, offset.y);
    // A non-finite distance, or a point already inside the standoff, gives no move, so it never
    // pushes outward.
    if (!std::isfinite(distance) || !(distance > standoff)) return {};
    const double travel = std::min(distance - standoff, speed * dt);
    return {offset.x / distance * travel, offset.y / distance * travel};
}

GlimmetPresentation MagnetModel::presentation() const {
    const bool stuck = state_ == MagnetState::idle;
    return {.isParachuteVisible = false, .landing = stuck, .landingProgress = stuck ? 1.0 : 0.0};
}

GlimmetActivityClass MagnetModel::simulationActivityClass() const {
    return state_ == MagnetState::flying ? GlimmetActivityClass::realtime : GlimmetActivityClass::idle;
}

void MagnetModel::grab() {
    state_ = MagnetState::grabbed;
    velocity_ = {};
}

void MagnetModel::release(DesktopPoint velocity) {
    // A broken throw estimate must not carry the panel off to nowhere.
    velocity_ = motion::finiteOrZero(velocity);
    state_ = MagnetState::flying;
}

void MagnetModel::stick() {
    velocity_ = {};
    state_ = MagnetState::idle;
}

DesktopPoint MagnetModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (!(dt > 0) || state_ != MagnetState::flying) return {};
    // Gravity and pull are added first, then the whole velocity is damped. With drag 0.04 over one
    // second, 96% of the speed remains.
    const double k = std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
    velocity_.x = (velocity_.x + dt * tuning_.attractAcceleration * pull_.x) * k;
    velocity_.y = (velocity_.y + dt * tuning_.gravity + dt * tuning_.attractAcceleration * pull_.y) * k;
    return {velocity_.x * dt, velocity_.y * dt};
}

}  // namespace glimmets

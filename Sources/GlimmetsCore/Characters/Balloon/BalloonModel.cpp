/*
 * Moves the balloon. step integrates buoyancy and the sideways decay only while it is rising. The
 * host's contact callbacks then turn it into a bob down from the top edge, a settle there in idle,
 * a reversed side bounce or a kick back up from the floor. Grabbing freezes it until release
 * restarts the rise.
 */
#include "Characters/Balloon/BalloonModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetModelConformance.h"
#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

void BalloonModel::startRising(DesktopPoint velocity) {
    velocity_ = motion::finiteOrZero(velocity);
    state_ = BalloonState::rising;
}

void BalloonModel::grab() {
    state_ = BalloonState::grabbed;
    velocity_ = {};
}

DesktopPoint BalloonModel::step(double deltaTime) {
    const double dt = deltaTime > GlimmetHostTick::maxDeltaTime ? GlimmetHostTick::maxDeltaTime
                                                                 : GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (!(dt > 0) || state_ != BalloonState::rising) return {};
    // The min also pulls a faster upward speed down to maxRiseSpeed at once. With the defaults, 40
    // pt/s over 0.1 s becomes 40 + 42 = 82.
    velocity_.y = std::min(tuning_.maxRiseSpeed, velocity_.y + tuning_.buoyancy * dt);
    velocity_.x *= std::pow(horizontalDecayPerSecond, dt);
    return velocity_ * dt;
}

void BalloonModel::hitCeiling() {
    // With the defaults, 180 pt/s up turns into a bob of 39.6 pt/s down. Exactly 50 settles.
    if (velocity_.y > tuning_.minCeilingSettle) {
        velocity_.y = -std::fabs(velocity_.y) * tuning_.ceilingBob;
        state_ = BalloonState::rising;
        return;
    }
    velocity_.y = 0;
    velocity_.x /= 2;
    state_ = BalloonState::idle;
}

void BalloonModel::land() {
    // Falling at 300 pt/s gives max(90, 135) = 135 pt/s up.
    velocity_.y = std::max(tuning_.floorKick, 0.45 * std::fabs(velocity_.y));
    state_ = BalloonState::rising;
}

GlimmetActivityClass BalloonModel::simulationActivityClass() const {
    return GlimmetThrownObjectRule::activity(state_ == BalloonState::rising);
}

}  // namespace glimmets

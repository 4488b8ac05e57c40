/*
 * Runs the kart as a four-state machine. Grab parks it in grabbed; release, or a strong enough
 * push, launches it into flying; the host's land call moves it to landing; and step counts the
 * landing pause back to idle. Only flying yields a displacement, which the host applies. While
 * carrying, pushes are ignored.
 */
#include "RaridozOvaModel.h"

#include "Hosting/GlimmetHostTick.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

using S = RaridozOvaState;

void RaridozOvaModel::beginCarrying() {
    velocity_ = {};
    landingElapsed_ = 0;
    state_ = S::idle;
    isCarryingPassenger_ = true;
}

GlimmetPresentation RaridozOvaModel::presentation() const {
    const bool settled = state_ == S::idle || state_ == S::landing;
    return {false, settled, settled ? 1.0 : 0.0};
}

void RaridozOvaModel::grab() {
    state_ = S::grabbed;
    velocity_ = {};
    landingElapsed_ = 0;
}

void RaridozOvaModel::launch(DesktopPoint velocity) {
    if (velocity.x != 0) facing_ = velocity.x > 0 ? 1 : -1;
    velocity_ = velocity;
    state_ = S::flying;
    landingElapsed_ = 0;
}

void RaridozOvaModel::release(DesktopPoint velocity) { launch(velocity); }

void RaridozOvaModel::applyContactImpulse(DesktopPoint impulse) {
    if (isCarryingPassenger_) return;
    // In flight a contact replaces the velocity outright. A parked kart launches only when the
    // push's length reaches minimumPush: (10, 12) has length about 15.6 and is ignored.
    if (state_ == S::flying) {
        velocity_ = impulse;
        return;
    }
    if (std::hypot(impulse.x, impulse.y) >= minimumPush) launch(impulse);
}

DesktopPoint RaridozOvaModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (dt <= 0) return {};
    switch (state_) {
    case S::flying:
        velocity_.y += tuning_.gravity * dt;
        // Drag compounds per second: at 0.02, one second keeps 0.98 of the horizontal speed and
        // half a second about 0.99. A drag of 1 or more zeroes it.
        velocity_.x *= std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
        return {dt * velocity_.x, dt * velocity_.y};
    case S::landing:
        landingElapsed_ += dt;
        if (landingElapsed_ >= tuning_.landingDuration) {
            landingElapsed_ = 0;
            state_ = S::idle;
        }
        return {};
    case S::idle:
    case S::grabbed: return {};
    }
    return {};
}

void RaridozOvaModel::hitHorizontalBoundary() {
    if (state_ != S::flying) return;
    // Reverses and damps horizontal speed, so 200 becomes -60, and the kart turns to face its new
    // direction.
    velocity_.x *= sideBounce;
    if (velocity_.x != 0) facing_ = velocity_.x > 0 ? 1 : -1;
}

void RaridozOvaModel::hitCeiling() {
    if (state_ == S::flying && velocity_.y > 0) velocity_.y = 0;
}

void RaridozOvaModel::land() {
    if (state_ != S::flying) return;
    velocity_ = {};
    landingElapsed_ = 0;
    state_ = S::landing;
}

GlimmetActivityClass RaridozOvaModel::simulationActivityClass() const {
    if (isCarryingPassenger_ || state_ != S::idle) return GlimmetActivityClass::realtime;
    return GlimmetActivityClass::idle;
}

void RaridozOvaModel::faceToward(double horizontalDirection) {
    if (horizontalDirection != 0 && !std::isnan(horizontalDirection)) facing_ = horizontalDirection > 0 ? 1 : -1;
}

}  // namespace glimmets

/*
 * Runs Dedaz's motion. Whenever the joyride phase is not inactive, it drives the truck sideways at
 * a fixed speed and takes precedence over the body state. Otherwise the body state handles idle,
 * grabbed, flying under gravity and drag, and a timed landing. The coordinator moves the phases in
 * order: departing, then pausing off screen (advanceJoyridePause reports when it ends), then
 * crossing; beginJoyrideCrossingFromEdge jumps straight to crossing. Grabbing or throwing ends any
 * joyride.
 */
#include "DedazModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetViewRules.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using S = DedazState;
using P = DedazJoyridePhase;

// Zero counts as positive, so callers test for zero first when the facing should stay as it is.
double sign(double value) { return value < 0 ? -1.0 : 1.0; }

// Slack for pause steps summed in floating point.
constexpr double pauseTolerance = 1e-9;

}  // namespace

double DedazHostScale::pixelScale(double applicationPixelScale) {
    return GlimmetViewRules::vehiclePixelScaleOverride(applicationPixelScale);
}

DedazModel::DedazModel(const DedazTuning& tuning) : tuning_(tuning) {}

// Returns the body to standing idle with zeroed timers; the joyride phase and carrying flag are
// left to the caller.
void DedazModel::resetRideTimers() {
    velocity_ = {};
    landingElapsed_ = 0;
    joyridePauseElapsed_ = 0;
    state_ = S::idle;
}

void DedazModel::beginCarrying() {
    joyridePhase_ = P::inactive;
    resetRideTimers();
    // beginCarrying and beginJoyride each clear the other's flag.
    isCarryingPassenger_ = true;
}

void DedazModel::beginJoyride() {
    isCarryingPassenger_ = false;
    resetRideTimers();
    joyridePhase_ = P::departing;
}

void DedazModel::endJoyride() {
    joyridePhase_ = P::inactive;
    joyridePauseElapsed_ = 0;
}

void DedazModel::beginJoyrideOffscreenPause() {
    if (joyridePhase_ != P::departing) return;
    joyridePauseElapsed_ = 0;
    joyridePhase_ = P::pausingOffscreen;
}

bool DedazModel::advanceJoyridePause(double deltaTime) {
    if (joyridePhase_ != P::pausingOffscreen) return false;
    joyridePauseElapsed_ += GlimmetHostTick::clampedDeltaTime(deltaTime);
    // Eleven steps of 0.05 s add up to a hair under 0.55 s in floating point; they still end the pause.
    return joyridePauseElapsed_ + pauseTolerance >= tuning_.joyrideOffscreenPause;
}

void DedazModel::beginJoyrideCrossing() {
    if (joyridePhase_ != P::pausingOffscreen) return;
    joyridePauseElapsed_ = 0;
    joyridePhase_ = P::crossing;
}

void DedazModel::beginJoyrideCrossingFromEdge(double facing) {
    isCarryingPassenger_ = false;
    // Facing is snapped to ±1, and a facing of 0 drives right.
    facing_ = facing >= 0 ? 1.0 : -1.0;
    resetRideTimers();
    joyridePhase_ = P::crossing;
}

GlimmetPresentation DedazModel::presentation() const {
    // Idle and landing both show the standing pose.
    const bool standing = state_ == S::idle || state_ == S::landing;
    return {.isParachuteVisible = false, .landing = standing, .landingProgress = standing ? 1.0 : 0.0};
}

void DedazModel::grab() {
    endJoyride();
    state_ = S::grabbed;
    landingElapsed_ = 0;
    velocity_ = {};
}

void DedazModel::release(DesktopPoint velocity) {
    endJoyride();
    // A purely vertical throw keeps the old facing.
    if (velocity.x != 0) facing_ = sign(velocity.x);
    velocity_ = velocity;
    state_ = S::flying;
    landingElapsed_ = 0;
}

void DedazModel::applyContactImpulse(DesktopPoint impulse) {
    // A truck that is riding or carrying ignores bumps.
    if (isJoyriding() || isCarryingPassenger_) return;
    if (state_ == S::flying) {
        // In flight the impulse replaces the velocity rather than adding to it.
        velocity_ = impulse;
        return;
    }
    // At rest, an impulse of (10, 12) has a length of about 15.6 and is ignored, while (12, 16)
    // has a length of 20 and throws the truck.
    if (std::hypot(impulse.x, impulse.y) >= minimumImpulse) release(impulse);
}

DesktopPoint DedazModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (dt == 0) return {};
    switch (joyridePhase_) {
    case P::departing:
    // With the catalogue tuning and facing -1, a 0.05 s step moves -11 points.
    case P::crossing: return {tuning_.joyrideSpeed * facing_ * dt, 0};
    case P::pausingOffscreen: return {};
    case P::inactive: break;
    }
    switch (state_) {
    case S::idle:
    case S::grabbed: return {};
    case S::flying:
        velocity_.y += tuning_.gravity * dt;
        // Horizontal speed keeps (1 − 0.02)^dt per step, 98 % per second. The clamp makes a drag
        // of 1 or more stop horizontal motion instead of raising a negative base.
        velocity_.x *= std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
        return {velocity_.x * dt, velocity_.y * dt};
    case S::landing:
        landingElapsed_ += dt;
        // With the catalogue's 0.32 s landing, seven 0.05 s steps reach 0.35 s and return the
        // truck to idle.
        if (landingElapsed_ >= tuning_.landingDuration) {
            landingElapsed_ = 0;
            state_ = S::idle;
        }
        return {};
    }
    return {};
}

void DedazModel::hitHorizontalBoundary() {
    if (isJoyriding() || state_ != S::flying) return;
    // A wall hit reverses horizontal speed and keeps 30 % of it: 200 becomes −60, and the truck
    // then faces left.
    velocity_.x *= -0.3;
    if (velocity_.x != 0) facing_ = sign(velocity_.x);
}

void DedazModel::hitCeiling() {
    // Only upward speed is cleared; a falling truck is unaffected.
    if (state_ == S::flying && velocity_.y > 0) velocity_.y = 0;
}

void DedazModel::land() {
    if (isJoyriding() || state_ != S::flying) return;
    velocity_ = {};
    landingElapsed_ = 0;
    state_ = S::landing;
}

GlimmetActivityClass DedazModel::simulationActivityClass() const {
    // Idle is reported only when the truck stands still with no ride or passenger.
    if (isJoyriding() || isCarryingPassenger_ || state_ != S::idle) return GlimmetActivityClass::realtime;
    return GlimmetActivityClass::idle;
}

void DedazModel::faceToward(double horizontalDirection) {
    // Zero and NaN keep the current facing.
    if (horizontalDirection == 0 || std::isnan(horizontalDirection)) return;
    facing_ = sign(horizontalDirection);
}

}  // namespace glimmets

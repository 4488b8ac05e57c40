/*
 * Bouncer state machine built on the inherited state_ and velocity_. Grab, release, losing support
 * and a coordinator's hand-back lead into flight through fly, which cleans the velocity and
 * records whether the flight was thrown. step moves the bouncer only while airborne, and turns a
 * landing into idle. land decides between a floor bounce and coming to rest. The side and ceiling
 * callbacks reflect the velocity, and the controlled pair parks the velocity in suspendedVelocity_
 * and hands it back on exit.
 */
#include "Characters/Bouncer/BouncerModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetModelConformance.h"
#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Any delta beyond the cap counts as the cap, an infinite one too; a NaN or a negative one as nothing.
double clampedStep(double deltaTime) {
    // The cap is compared first, so positive infinity takes maxDeltaTime directly.
    return deltaTime > GlimmetHostTick::maxDeltaTime ? GlimmetHostTick::maxDeltaTime
                                                     : GlimmetHostTick::clampedDeltaTime(deltaTime);
}

}  // namespace

GlimmetPresentation BouncerModel::presentation() const {
    return GlimmetThrownObjectRule::presentation(state_ == BouncerState::landing);
}

GlimmetActivityClass BouncerModel::simulationActivityClass() const {
    return GlimmetThrownObjectRule::activity(state_ == BouncerState::airborne);
}

void BouncerModel::grab() {
    state_ = BouncerState::grabbed;
    // Both are cleared, so a later controlled exit after a grab cannot revive an old flight.
    velocity_ = {};
    suspendedVelocity_ = {};
}

void BouncerModel::fly(DesktopPoint velocity, bool thrown) {
    // A broken throw estimate must not carry the panel off to nowhere.
    velocity_ = motion::finiteOrZero(velocity);
    state_ = BouncerState::airborne;
    flightThrown_ = thrown;
}

void BouncerModel::applyContactImpulse(DesktopPoint impulse) {
    // Outside the controlled state the shared body behaviour decides what the impulse does.
    if (state_ != BouncerState::controlled) GlimmetBodyBehavior::applyContactImpulse(impulse);
}

DesktopPoint BouncerModel::step(double deltaTime) {
    const double dt = clampedStep(deltaTime);
    // The negated test also rejects NaN, so a zero, negative or NaN step changes nothing, not even
    // a pending landing.
    if (!(dt > 0)) return {};
    switch (state_) {
    case BouncerState::airborne:
        return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    // A landing lasts until the next positive step, which makes it idle and clears the velocity.
    case BouncerState::landing:
        state_ = BouncerState::idle;
        velocity_ = {};
        return {};
    default: return {};
    }
}

void BouncerModel::hitHorizontalBoundary() {
    // With wallBounce 0.5, an x speed of 200 becomes -100.
    if (state_ == BouncerState::airborne || rules_.contactsInAnyState) velocity_.x = -tuning_.wallBounce * velocity_.x;
}

void BouncerModel::hitCeiling() {
    // Only upward motion is reflected, so a bouncer already heading down is not reversed a second
    // time.
    if ((state_ == BouncerState::airborne || rules_.contactsInAnyState) && velocity_.y > 0) {
        velocity_.y = -tuning_.ceilingBounce * velocity_.y;
    }
}

void BouncerModel::land() {
    if (state_ != BouncerState::airborne) return;
    // Example with bounce 0.5 and minBounceSpeed 100: an impact at y -300 leaves at +150, while
    // one at -80 rests. fabs makes the result upward whatever the sign.
    if (std::fabs(velocity_.y) >= tuning_.minBounceSpeed) {
        velocity_.y = std::fabs(velocity_.y) * tuning_.bounce;
        return;
    }
    velocity_.y = 0;
    if (!rules_.restKeepsHorizontalSpeed) velocity_.x = 0;
    state_ = BouncerState::idle;
    // The state is already idle when the hook runs.
    didComeToRest(flightThrown_);
}

void BouncerModel::enterInteractionControlled() {
    if (state_ == BouncerState::controlled) return;
    suspendedVelocity_ = state_ == BouncerState::grabbed ? DesktopPoint{} : velocity_;
    velocity_ = {};
    state_ = BouncerState::controlled;
}

void BouncerModel::exitInteractionControlled(std::optional<DesktopPoint> resuming) {
    if (state_ != BouncerState::controlled) return;
    // A given velocity wins over the kept one.
    const DesktopPoint velocity = motion::finiteOrZero(resuming.value_or(suspendedVelocity_));
    suspendedVelocity_ = {};
    // (0.6, 0.6) is about 0.85 long and rests; (3, 4) is 5 long and flies as a throw.
    if (std::hypot(velocity.x, velocity.y) < 1) {
        velocity_ = {};
        state_ = BouncerState::idle;
    } else {
        fly(velocity, true);
    }
}

}  // namespace glimmets

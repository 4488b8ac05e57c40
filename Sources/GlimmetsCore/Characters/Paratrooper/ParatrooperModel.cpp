/*
 * Simulates the Paratrooper as a state machine over a velocity: the host calls step each tick and
 * moves the panel by the returned displacement. Contact calls such as land and hitCeiling, and
 * interaction calls such as grab, release, the controlled enter and exit pair and the plane and
 * magnet drops, switch state and velocity between ticks. chuteEligible_ decides at launch whether
 * a throw will open the chute, and land fires the landing callback once per touchdown with a fresh
 * occurrence id.
 */
#include "Characters/Paratrooper/ParatrooperModel.h"

#include "Foundation/Uuid.h"
#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetModelConformance.h"
#include "Motion/MotionMath.h"

#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

// A velocity from outside (a throw, a push, a resumed act) with a non-finite part would carry NaN
// into every later position; such parts count as zero.
DesktopPoint finiteVelocity(DesktopPoint v) { return {motion::finiteOrZero(v.x), motion::finiteOrZero(v.y)}; }

}  // namespace

// An empty maker is replaced by one returning a random UUID string per landing.
ParatrooperModel::ParatrooperModel(ParatrooperTuning tuning, OccurrenceIDMaker landingOccurrenceID,
                                   LandingCallback onLandingBegan)
    : tuning_(tuning),
      landingOccurrenceID_(landingOccurrenceID ? std::move(landingOccurrenceID)
                                               : OccurrenceIDMaker([] { return Uuid::random().uuidString(); })),
      onLandingBegan_(std::move(onLandingBegan)) {}

double ParatrooperModel::landingProgress() const {
    if (state_ != ParatrooperState::landing) return 0;
    // A duration of zero, negative or NaN counts as finished, avoiding a division by zero.
    if (!(tuning_.landingDuration > 0)) return 1;
    return motion::bounded(landingElapsed_ / tuning_.landingDuration, 0, 1);
}

bool ParatrooperModel::isAirborne() const {
    return state_ == ParatrooperState::thrown || state_ == ParatrooperState::falling ||
           state_ == ParatrooperState::parachuting;
}

GlimmetPresentation ParatrooperModel::presentation() const {
    return {.isParachuteVisible = isParachuteVisible(),
            .landing = state_ == ParatrooperState::landing,
            .landingProgress = landingProgress()};
}

void ParatrooperModel::grab() {
    state_ = ParatrooperState::grabbed;
    velocity_ = {};
    chuteEligible_ = false;
    landingElapsed_ = 0;
    idleElapsed_ = 0;
}

void ParatrooperModel::fly(DesktopPoint velocity) {
    velocity_ = finiteVelocity(velocity);
    // Only a throw whose upward speed reaches minimumLaunchForChute will open the chute;
    // leaveSupport's zero velocity qualifies only when that threshold is zero or below.
    chuteEligible_ = velocity_.y >= tuning_.minimumLaunchForChute;
    state_ = ParatrooperState::thrown;
}

void ParatrooperModel::release(DesktopPoint velocity) { fly(velocity); }

void ParatrooperModel::leaveSupport() { fly({}); }

void ParatrooperModel::descendUnderChute(double downwardShare) {
    // The descent starts at a share of terminalDescentSpeed, 0.5 from the magnet and 0.45 from the
    // plane, with no sideways drift.
    velocity_ = {0, downwardShare * tuning_.terminalDescentSpeed};
    chuteEligible_ = true;
    landingElapsed_ = 0;
    state_ = ParatrooperState::parachuting;
}

void ParatrooperModel::dropFromMagnet() { descendUnderChute(0.5); }

void ParatrooperModel::jumpFromPlane() {
    descendUnderChute(0.45);
    idleElapsed_ = 0;
}

void ParatrooperModel::applyContactImpulse(DesktopPoint impulse) {
    if (!motion::isFinite(impulse)) return;
    if (isAirborne()) {
        // In flight the impulse replaces the velocity but keeps the state and chute eligibility.
        velocity_ = impulse;
        return;
    }
    // On the ground a weak bump is ignored; a stronger one launches it through fly, from whichever
    // state it is in.
    if (std::hypot(impulse.x, impulse.y) < minimumContactImpulse) return;
    fly(impulse);
}

DesktopPoint ParatrooperModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // Zero, negative and NaN steps move nothing and advance no clock.
    if (!(dt > 0)) return {};

    switch (state_) {
    case ParatrooperState::idle:
        idleElapsed_ += dt;
        if (tuning_.idleStowDuration > 0 && idleElapsed_ >= tuning_.idleStowDuration) {
            state_ = ParatrooperState::stowed;
            idleElapsed_ = 0;
        }
        return {};
    case ParatrooperState::thrown:
        velocity_.y += tuning_.gravity * dt;
        if (chuteEligible_ && velocity_.y <= tuning_.chuteDeployVelocity) {
            state_ = ParatrooperState::parachuting;
        } else if (velocity_.y <= 0) {
            state_ = ParatrooperState::falling;
        }
        break;
    case ParatrooperState::falling: velocity_.y += tuning_.gravity * dt; break;
    case ParatrooperState::parachuting:
        velocity_.y = std::max(velocity_.y + tuning_.chuteGravity * dt, tuning_.terminalDescentSpeed);
        // Decay by retention^dt does not depend on step size: with retention 0.25, two 0.5 s steps
        // and one 1 s step both leave a quarter of the speed.
        velocity_.x *= std::pow(tuning_.horizontalRetentionPerSecond, dt);
        break;
    case ParatrooperState::landing: return landingHop(dt);
    case ParatrooperState::grabbed:
    case ParatrooperState::controlled:
    case ParatrooperState::stowed: return {};
    }
    return {velocity_.x * dt, velocity_.y * dt};
}

DesktopPoint ParatrooperModel::landingHop(double dt) {
    velocity_ = {};
    const double duration = tuning_.landingDuration;
    // Without a positive duration the hop is skipped and the Paratrooper stands idle at once.
    if (!(duration > 0)) {
        state_ = ParatrooperState::idle;
        landingElapsed_ = 0;
        return {};
    }
    // The hop height follows height·sin(π·t/duration); for duration 0.4 and height 10 the step
    // from t = 0.1 to 0.2 rises 10 − 7.07 = 2.93.
    const auto offset = [&](double t) {
        if (t <= 0) return 0.0;
        return tuning_.landingBounceHeight * std::sin(std::numbers::pi * motion::bounded(t / duration, 0, 1));
    };
    const double before = landingElapsed_;
    const double after = before + dt;
    if (after < duration) {
        landingElapsed_ = after;
        return {0, offset(after) - offset(before)};
    }
    // Undo exactly what the hop has raised so far: the creature ends where it touched down.
    state_ = ParatrooperState::idle;
    landingElapsed_ = 0;
    return {0, -offset(before)};
}

void ParatrooperModel::hitHorizontalBoundary() { GlimmetContactResponse::bounceOffSide(velocity_, tuning_.wallBounce); }

void ParatrooperModel::hitCeiling() { GlimmetContactResponse::stopRising(velocity_); }

void ParatrooperModel::land() {
    velocity_ = {};
    // A repeated touchdown stops motion but neither restarts the hop nor fires the callback again.
    if (state_ == ParatrooperState::landing) return;
    landingElapsed_ = 0;
    state_ = ParatrooperState::landing;
    if (onLandingBegan_) {
        // A copy: the callback may replace itself.
        const LandingCallback callback = onLandingBegan_;
        callback(landingOccurrenceID_());
    }
}

GlimmetActivityClass ParatrooperModel::simulationActivityClass() const {
    // Flight and the landing hop report realtime; grabbed, controlled, stowed and idle report
    // idle.
    return isAirborne() || state_ == ParatrooperState::landing ? GlimmetActivityClass::realtime
                                                               : GlimmetActivityClass::idle;
}

void ParatrooperModel::enterInteractionControlled() {
    if (state_ == ParatrooperState::controlled) return;
    if (state_ == ParatrooperState::grabbed) {
        suspendedVelocity_ = {};
        suspendedChuteEligible_ = false;
    } else {
        suspendedVelocity_ = velocity_;
        suspendedChuteEligible_ = chuteEligible_;
    }
    velocity_ = {};
    state_ = ParatrooperState::controlled;
}

void ParatrooperModel::exitInteractionControlled(std::optional<DesktopPoint> resuming) {
    if (state_ != ParatrooperState::controlled) return;
    // A given resuming velocity replaces the one saved on entry.
    velocity_ = finiteVelocity(resuming.value_or(suspendedVelocity_));
    suspendedVelocity_ = {};
    // Eligibility either survives from before control or is earned by the new upward speed.
    chuteEligible_ = velocity_.y >= tuning_.minimumLaunchForChute || suspendedChuteEligible_;
    // Below a speed of 1 it settles idle, e.g. (0.6, 0.6) has a speed of about 0.85.
    if (std::hypot(velocity_.x, velocity_.y) < 1) {
        velocity_ = {};
        chuteEligible_ = false;
        state_ = ParatrooperState::idle;
    } else {
        state_ = ParatrooperState::thrown;
    }
}

void ParatrooperModel::wakeFromStow() {
    // Only a stowed Paratrooper wakes; it comes back idle with every clock and the velocity
    // cleared.
    if (state_ != ParatrooperState::stowed) return;
    state_ = ParatrooperState::idle;
    velocity_ = {};
    chuteEligible_ = false;
    landingElapsed_ = 0;
    idleElapsed_ = 0;
}

bool ParatrooperModel::resetForPutAway() {
    resetIdleClock();
    return false;
}

}  // namespace glimmets

/*
 * Runs the circus cannon as two machines over shared fields. The placement (state_, velocity_,
 * stateElapsed_) moves through grab, release or a strong enough knock, step and land. The shot
 * (semanticState_, semanticElapsed_) moves from markLoaded and registerClickIntent through timed
 * aim, firing and recoil stages. step advances the shot timers first, in every placement, then the
 * placement physics, and returns the displacement for the host to apply. payloadSpeciesId_ stays
 * set from a load until recoil ends, clearLoadedPresentation or resetToCalm.
 */
#include "Characters/Circus/CannonModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Motion/GlimmetPhaseTimer.h"
#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Any delta beyond the cap counts as the cap, an infinite one too; a NaN or a negative one as nothing.
double clampedStep(double deltaTime) {
    return deltaTime > GlimmetHostTick::maxDeltaTime ? GlimmetHostTick::maxDeltaTime
                                                     : GlimmetHostTick::clampedDeltaTime(deltaTime);
}

}  // namespace

CannonModel::CannonModel(const CannonTuning& tuning, const GlimmetCannonLoadProfile& loadProfile)
    : tuning_(tuning), loadProfile_(loadProfile) {}

CannonPresentation CannonModel::stagePresentation() const {
    return {state_, semanticState_, payloadPresent(), payloadSpeciesId_, facing_};
}

GlimmetCannonLoadProfile CannonModel::effectiveLoadProfile() const {
    return CannonLoadProfile::facingAdjusted(loadProfile_, facing_);
}

double CannonModel::landingProgress() const {
    if (state_ != CannonState::landing) return 0;
    // A zero, negative or NaN duration fails the test and counts as fully landed; otherwise e.g.
    // 0.175 s of the default 0.35 s gives 0.5, and overshoot stays at 1.
    if (!(tuning_.landingDuration > 0)) return 1;
    return std::min(stateElapsed_ / tuning_.landingDuration, 1.0);
}

bool CannonModel::acceptsLoad() const {
    return !payloadPresent() && semanticState_ == CannonSemanticState::idle &&
           (state_ == CannonState::idle || state_ == CannonState::grabbed);
}

void CannonModel::markLoaded(const std::string& payloadSpeciesId) {
    if (!acceptsLoad()) return;
    payloadSpeciesId_ = payloadSpeciesId;
    enterShotState(CannonSemanticState::loaded);
}

bool CannonModel::registerClickIntent() {
    // Unlike acceptsLoad, a held cannon cannot start a shot: the placement must be idle.
    if (state_ != CannonState::idle || !payloadPresent() || semanticState_ != CannonSemanticState::loaded) return false;
    enterShotState(CannonSemanticState::aimed);
    return true;
}

void CannonModel::clearLoadedPresentation() {
    clearPayload();
    if (semanticState_ == CannonSemanticState::loaded || semanticState_ == CannonSemanticState::aimed) {
        enterShotState(CannonSemanticState::idle);
    }
}

void CannonModel::resetToCalm() {
    state_ = CannonState::idle;
    velocity_ = {};
    stateElapsed_ = 0;
    clearPayload();
    enterShotState(CannonSemanticState::idle);
}

void CannonModel::faceToward(double horizontalDirection) {
    // A zero or NaN direction leaves the facing as it was.
    if (horizontalDirection > 0) facing_ = 1;
    if (horizontalDirection < 0) facing_ = -1;
}

GlimmetPresentation CannonModel::presentation() const {
    switch (state_) {
    case CannonState::idle: return {false, true, 1};
    case CannonState::landing: return {false, true, landingProgress()};
    default: return {false, false, 0};
    }
}

void CannonModel::grab() {
    state_ = CannonState::grabbed;
    velocity_ = {};
    stateElapsed_ = 0;
}

void CannonModel::release(DesktopPoint velocity) {
    // A broken throw estimate must not carry the panel off to nowhere.
    velocity_ = motion::boundedVelocity(motion::finiteOrZero(velocity), tuning_.maxReleaseSpeed);
    if (velocity_.x != 0) facing_ = velocity_.x > 0 ? 1 : -1;
    state_ = CannonState::flying;
    stateElapsed_ = 0;
}

void CannonModel::applyContactImpulse(DesktopPoint impulse) {
    // A cannon already in the air ignores knocks, and so does a non-finite length; e.g. (30, 40)
    // has length 50.
    if (state_ == CannonState::flying) return;
    const double length = std::hypot(impulse.x, impulse.y);
    if (std::isfinite(length) && length >= minimumKnockImpulse) release(impulse);
}

DesktopPoint CannonModel::step(double deltaTime) {
    const double dt = clampedStep(deltaTime);
    if (!(dt > 0)) return {};
    // Shot timers run before placement in every placement state, so a held or flying cannon still
    // finishes its shot.
    advanceShot(dt);
    switch (state_) {
    case CannonState::flying: {
        // Drag compounds per second: with 0.02 and dt 1/60, decay is 0.98^(1/60) ≈ 0.99966; a drag
        // of 1 or more makes decay 0.
        const double decay = std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
        velocity_.x *= decay;
        // Gravity is added before the decay: from rest, with dt 1/60 and the default -1700, vy ≈
        // -28.3 and the move is ≈ -0.47 pt.
        velocity_.y = (velocity_.y + tuning_.gravity * dt) * decay;
        return velocity_ * dt;
    }
    case CannonState::landing:
        if (phaseTimeUp(stateElapsed_, dt, tuning_.landingDuration)) state_ = CannonState::idle;
        return {};
    default: return {};
    }
}

void CannonModel::advanceShot(double dt) {
    semanticElapsed_ += dt;
    switch (semanticState_) {
    case CannonSemanticState::aimed:
        // Each stage restarts the clock on entry and drops any overshoot: with 1/60 s steps, aimed
        // turns to firing on the eighth step, at 0.133 s.
        if (semanticElapsed_ >= tuning_.aimBeatDuration) enterShotState(CannonSemanticState::firing);
        break;
    case CannonSemanticState::firing:
        if (semanticElapsed_ >= tuning_.firingDuration) enterShotState(CannonSemanticState::recoil);
        break;
    case CannonSemanticState::recoil:
        if (semanticElapsed_ >= tuning_.recoilDuration) {
            clearPayload();
            enterShotState(CannonSemanticState::idle);
        }
        break;
    default: break;
    }
}

void CannonModel::enterShotState(CannonSemanticState next) {
    semanticState_ = next;
    semanticElapsed_ = 0;
}

void CannonModel::hitHorizontalBoundary() {
    // E.g. vx 200 becomes -80; outside flight a side hit does nothing.
    if (state_ == CannonState::flying) velocity_.x *= -wallBounce;
}

void CannonModel::hitCeiling() {
    // The result is always downward whatever the incoming sign: vy 300 or -300 both become -105.
    if (state_ == CannonState::flying) velocity_.y = -ceilingBounce * std::fabs(velocity_.y);
}

void CannonModel::land() {
    if (state_ != CannonState::flying) return;
    velocity_ = {};
    state_ = CannonState::landing;
    stateElapsed_ = 0;
}

GlimmetActivityClass CannonModel::simulationActivityClass() const {
    // Any placement but standing needs realtime ticks; a standing cannon is active only while a
    // shot is aiming, firing or recoiling.
    if (state_ != CannonState::idle) return GlimmetActivityClass::realtime;
    switch (semanticState_) {
    case CannonSemanticState::idle:
    case CannonSemanticState::loaded: return GlimmetActivityClass::idle;
    default: return GlimmetActivityClass::active;
    }
}

}  // namespace glimmets

/*
 * Runs Ruzara's body as a state machine the host steps each tick. step runs the cooldowns down,
 * holds still while peeking, then dispatches on state_ and returns the displacement the host
 * applies. grab and window peek tear down dance, conjuration, teleport and pointer-rivalry state
 * first; release drops dance, conjuration and any running teleport. Idle periods alternate with
 * walks and, on the policy's stride, with personality poses. conjurationPresentation packs the
 * conjuration fields for the view.
 */
#include "RuzaraModel.h"

#include "Hosting/GlimmetHostTick.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using S = RuzaraState;
using Source = RuzaraPersonalitySource;

}  // namespace

// A null randomUnit falls back to the system's uniform draw in the initializer list, before the
// body runs. The facing draw below already needs it.
RuzaraModel::RuzaraModel(const RuzaraTuning& tuning, std::optional<double> initialFacing,
                         ActivityPolicySource activityPolicy, UnitRandom randomUnit)
    : GlimmetPeekingWalkingBody(RuzaraState::idle),
      tuning_(tuning),
      activeDefinition_(definition(RuzaraAction::powerCharge)),
      activityPolicy_(std::move(activityPolicy)),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(&motion::systemUnitRandom)) {
    if (initialFacing) {
        // A given facing collapses to ±1, so 0 faces right and −0.2 faces left.
        facing_ = *initialFacing >= 0 ? 1.0 : -1.0;
    } else {
        facing_ = draw() < 0.5 ? -1.0 : 1.0;
    }
}

std::span<const RuzaraAction> RuzaraModel::activeConjurationGestures() const {
    if (!activeConjurationGestures_) return {};
    return *activeConjurationGestures_;
}

int RuzaraModel::walkFrame() const {
    // A zero, negative or NaN frame duration gives frame 0 rather than a division by it.
    if (state_ != S::walking || !(tuning_.walkFrameDuration > 0)) return 0;
    const double frames = std::floor(walkElapsed_ / tuning_.walkFrameDuration);
    if (!std::isfinite(frames)) return 0;
    // With a 0.1 s frame and 8 frames, 1.25 s elapsed is frame 12, shown as 12 mod 8 = 4.
    return static_cast<int>(std::fmod(frames, static_cast<double>(tuning_.walkFrameCount)));
}

RuzaraConjurationPresentation RuzaraModel::conjurationPresentation() const {
    using P = RuzaraConjurationPhase;
    // The object shows from the reveal on; during a banana spawn the frame's own visibility
    // overrides this.
    const bool phaseShowsObject =
        conjurationPhase_ == P::reveal || conjurationPhase_ == P::react || conjurationPhase_ == P::dismiss;
    return {conjurationPhase_,
            activeConjurationObject_,
            activeConjurationReaction_,
            activeConjurationEffect_,
            bananaSpawnObjectVisible_.value_or(phaseShowsObject),
            bananaSpawnBodyStem_};
}

bool RuzaraModel::canBeginAction() const {
    if (windowPeek_) return false;
    return state_ == S::idle || state_ == S::walking || state_ == S::personality || state_ == S::landing;
}

void RuzaraModel::setReducedMotionEnabled(bool enabled) {
    if (enabled == isReducedMotionEnabled_) return;
    isReducedMotionEnabled_ = enabled;
    // A teleport already queued is shortened to the reduced-motion maximum distance as soon as the
    // setting turns on. Turning it off leaves the request as it is.
    if (enabled && pendingTeleportRequest_) {
        pendingTeleportRequest_->preferredDistance =
            std::min(pendingTeleportRequest_->preferredDistance, tuning_.reducedMotion.teleportMaximumDistance);
    }
}

void RuzaraModel::face(double direction) {
    if (direction > 0) facing_ = 1;
    if (direction < 0) facing_ = -1;
}

void RuzaraModel::show(RuzaraAction action) {
    activeAction_ = action;
    activeDefinition_ = definition(action);
}

void RuzaraModel::settleToIdle() {
    state_ = S::idle;
    velocity_ = {};
    idleElapsed_ = 0;
    walkElapsed_ = 0;
    personalityElapsed_ = 0;
}

void RuzaraModel::clearDance() {
    activeDancePhrase_.reset();
    activeDanceBeats_ = {};
    danceBeatIndex_ = 0;
    danceRestElapsed_ = 0;
}

void RuzaraModel::resetConjuration() {
    conjurationPhase_ = RuzaraConjurationPhase::inactive;
    activeConjurationObject_.reset();
    activeConjurationReaction_.reset();
    activeConjurationEffect_.reset();
    activeConjurationGestures_.reset();
    conjurationGestureIndex_ = 0;
    conjurationElapsed_ = 0;
    conjurationTriggeredByPointer_ = false;
    bananaSpawnFrameIndex_.reset();
    bananaSpawnObjectVisible_.reset();
    bananaSpawnBodyStem_.reset();
    bananaSpawnFrameOrder_ = {};
}

void RuzaraModel::resetTimers() {
    idleElapsed_ = 0;
    landingElapsed_ = 0;
    walkElapsed_ = 0;
    personalityElapsed_ = 0;
}

// Every running sequence is torn down before the peek pose is presented. The state is set to idle
// last, so the peek starts from rest.
void RuzaraModel::stickWindowPeek(WindowPeekPose pose, std::optional<double> facing) {
    cancelTeleport();
    cancelPointerRivalry();
    clearDance();
    resetConjuration();
    presentWindowPeek(pose, facing);
    velocity_ = {};
    resetTimers();
    state_ = S::idle;
}

bool RuzaraModel::wantsGroundMotion() const { return !windowPeek_ && state_ == S::walking && !standStill_; }

GlimmetPresentation RuzaraModel::presentation() const {
    if (state_ == S::grabbed || state_ == S::flying) return {false, false, 0};
    return {false, true, 1};
}

void RuzaraModel::grab() {
    windowPeek_.reset();
    cancelTeleport();
    cancelPointerRivalry();
    clearDance();
    resetConjuration();
    state_ = S::grabbed;
    velocity_ = {};
    resetTimers();
}

// Unlike grab, a teleport is cancelled only while one runs, so a plain release keeps the teleport
// cooldown.
void RuzaraModel::release(DesktopPoint velocity) {
    windowPeek_.reset();
    if (teleportPhase_.isActive()) cancelTeleport();
    resetConjuration();
    face(velocity.x);
    clearDance();
    velocity_ = velocity;
    state_ = S::flying;
    resetTimers();
}

void RuzaraModel::applyContactImpulse(DesktopPoint impulse) {
    // In flight an impulse replaces the velocity outright. On the ground its magnitude must reach
    // minimumContactImpulse to throw him; a (3, 4) impulse counts as 5.
    if (state_ == S::flying) {
        velocity_ = impulse;
    } else if (std::hypot(impulse.x, impulse.y) >= minimumContactImpulse) {
        release(impulse);
    }
}

DesktopPoint RuzaraModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (!(dt > 0)) return {};
    // Cooldowns run down on every tick, even while peeking or held, and stop at 0.
    personalityCooldownRemaining_ = std::max(personalityCooldownRemaining_ - dt, 0.0);
    pointerReactionCooldownRemaining_ = std::max(pointerReactionCooldownRemaining_ - dt, 0.0);
    teleportCooldownRemaining_ = std::max(teleportCooldownRemaining_ - dt, 0.0);
    clearPointerRivalryIfReady();
    if (windowPeek_) {
        // The host places a peeking Ruzara; he holds still and keeps his timers.
        velocity_ = {};
        if (state_ != S::idle) state_ = S::idle;
        return {};
    }
    switch (state_) {
        case S::grabbed: return {};
        case S::flying: {
            velocity_.y += tuning_.gravity * dt;
            // Drag compounds per second. With airDragPerSecond 0.5, x speed halves each second,
            // and a 0.25 s step keeps about 84% of it. A drag of 1 or more stops horizontal
            // motion.
            velocity_.x *= std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
            return velocity_ * dt;
        }
        case S::landing:
            landingElapsed_ += dt;
            if (landingElapsed_ >= tuning_.landingDuration) {
                landingElapsed_ = 0;
                settleToIdle();
            }
            return {};
        case S::personality:
            personalityElapsed_ += dt;
            advancePersonalityIfNeeded();
            // A hard hit whose pose just ended throws him in this very step. He leaves the floor with it:
            // airborne on the floor without a movement, the host would land him in the same frame.
            if (state_ == S::flying) return velocity_ * dt;
            return {};
        case S::walking: return stepWalking(dt);
        case S::idle: return stepIdle(dt);
    }
    return {};
}

DesktopPoint RuzaraModel::stepWalking(double dt) {
    // An active rivalry takes priority, then dance mode, then stand-still, so a dance can start
    // straight from a walk.
    if (pointerRivalryPhase_ != RuzaraPointerRivalryPhase::clear) {
        settleToIdle();
    } else if (isDanceModeEnabled_) {
        beginDancePhrase();
    } else if (standStill_) {
        settleToIdle();
    } else {
        walkElapsed_ += dt;
        if (walkElapsed_ >= tuning_.walkDuration) {
            settleToIdle();
        } else {
            // The motion is horizontal only: at walkSpeed 40 facing left, a 0.05 s step moves (−2,
            // 0).
            return {dt * tuning_.walkSpeed * facing_, 0};
        }
    }
    return {};
}

DesktopPoint RuzaraModel::stepIdle(double dt) {
    if (pointerRivalryPhase_ != RuzaraPointerRivalryPhase::clear) {
        if (pointerRivalryPhase_ == RuzaraPointerRivalryPhase::betweenCasts) advancePointerCastRest(dt);
        return {};
    }
    if (isDanceModeEnabled_) {
        danceRestElapsed_ += dt;
        // Dance mode replaces the idle count, so no ambient pose or walk starts while it is on.
        if (danceRestElapsed_ >= tuning_.dancePhraseRestDuration) beginDancePhrase();
        return {};
    }
    idleElapsed_ += dt;
    if (idleElapsed_ >= tuning_.idleDuration) completeIdlePeriod();
    return {};
}

void RuzaraModel::completeIdlePeriod() {
    idleElapsed_ = 0;
    ++idleCompletionCount_;
    const GlimmetActivityPolicy policy = activityPolicy_ ? activityPolicy_() : GlimmetActivityPolicy{};
    const auto period = policy.ambientIdleStride(tuning_.personalityEveryNthIdle);
    // The policy turns the tuning's stride into a period. With a period of 3, every third
    // completed idle begins a pose, but only once the personality cooldown has run out. No period,
    // or one of 0, never does.
    if (period && *period > 0 && idleCompletionCount_ % *period == 0 && personalityCooldownRemaining_ <= 0) {
        beginPersonalityBeat();
        return;
    }
    if (standStill_) return;
    walkElapsed_ = 0;
    state_ = S::walking;
}

void RuzaraModel::hitHorizontalBoundary() {
    if (state_ == S::walking) {
        facing_ = -facing_;
    } else if (state_ == S::flying) {
        // A wall bounce reverses and damps horizontal flight speed, so 100 becomes −30, and he
        // turns to face the new direction.
        velocity_.x *= -0.3;
        face(velocity_.x);
    }
}

void RuzaraModel::enterLanding() {
    walkElapsed_ = 0;
    personalityElapsed_ = 0;
    landingElapsed_ = 0;
    state_ = S::landing;
}

GlimmetActivityClass RuzaraModel::simulationActivityClass() const {
    switch (state_) {
        case S::grabbed:
        case S::flying:
        case S::landing:
        case S::walking: return GlimmetActivityClass::realtime;
        case S::personality: return GlimmetActivityClass::active;
        // Idle counts as active while dancing or in a rivalry, since timed sequences still run.
        case S::idle:
            return isDanceModeEnabled_ || pointerRivalryPhase_ != RuzaraPointerRivalryPhase::clear
                       ? GlimmetActivityClass::active
                       : GlimmetActivityClass::idle;
    }
    return GlimmetActivityClass::idle;
}

void RuzaraModel::setStandStillEnabled(bool enabled) {
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (!enabled) return;
    // Turning stand-still on stops a walk at once. Turning it off changes no state, so an idle
    // Ruzara walks only after his next idle period ends.
    if (state_ == S::walking) settleToIdle();
    velocity_ = {};
}

}  // namespace glimmets

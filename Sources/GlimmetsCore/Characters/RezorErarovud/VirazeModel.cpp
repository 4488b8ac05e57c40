/*
 * Drives Viraze's state machine. The host calls step each tick to get a displacement and advance
 * the timers, and calls the event methods between ticks to change state: grab, release, land, the
 * boundary hits, clicks, and joyride and peek requests. Three walk flags (edge exit, forced
 * approach, seeking Dedaz) mark an errand walk. An errand overrides Stand Still and blocks both
 * the blink and the hat. The hat gag and the click blink are timers that step runs down; an active
 * window peek freezes him and clears both. While controlled, his speed is set aside in
 * suspendedVelocity_ and handed back on exit.
 */
#include "VirazeModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Motion/GlimmetWalkCycle.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using S = VirazeState;

// Zero and NaN count as positive, so the result is always ±1.
double sign(double value) { return value < 0 ? -1.0 : 1.0; }

}  // namespace

VirazeModel::VirazeModel(const VirazeTuning& tuning, std::optional<double> initialFacing, UnitRandom randomUnit)
    : tuning_(tuning) {
    facing_ = motion::initialFacing(initialFacing, randomUnit);
}

int VirazeModel::walkFrame() const {
    if (state_ != S::walking) return 0;
    // Only step's walking branch grows walkElapsed_, so the frame advances only while he moves;
    // every other state shows frame 0.
    return motion::loopingFrame(walkElapsed_, tuning_.walkFrameDuration, walkFrameCount);
}

double VirazeModel::glimmifierVirazeShift() const {
    // `!(x > 0)` also treats NaN as no hat. Otherwise the sway is a sine of the hat's elapsed
    // time: after 0.1 s it is 2.5·sin(0.9) ≈ 1.96 points.
    if (!(glimmifierGagRemaining_ > 0) || glimmifierReducedMotion_) return 0;
    return swayAmplitude * std::sin(swayAngularSpeed * glimmifierGagElapsed_);
}

bool VirazeModel::canReceiveGlimmifierTopHat() const {
    // A second hat is refused while one is on. So is any hat during a peek, during an errand, or
    // in flight, landing, grabbed or controlled.
    return !(glimmifierGagRemaining_ > 0) && !windowPeek_ && !hasWalkFlag() &&
           (state_ == S::idle || state_ == S::walking);
}

bool VirazeModel::canBeginForcedJoyrideApproach() const {
    return !windowPeek_ && (state_ == S::idle || state_ == S::walking || state_ == S::landing) && !isEdgeExiting_;
}

bool VirazeModel::canBeginSeekDedaz() const {
    return !windowPeek_ && (state_ == S::idle || state_ == S::walking || state_ == S::landing) && !hasWalkFlag();
}

void VirazeModel::clearWalkFlags() {
    isApproachingForcedJoyride_ = false;
    isSeekingDedaz_ = false;
    isEdgeExiting_ = false;
}

void VirazeModel::resetTimers() {
    idleElapsed_ = 0;
    landingElapsed_ = 0;
    walkElapsed_ = 0;
    clickBlinkRemaining_ = 0;
    resumeWalkAfterClickBlink_ = false;
}

void VirazeModel::clearGlimmifierGag() {
    glimmifierGagRemaining_ = 0;
    glimmifierGagElapsed_ = 0;
    glimmifierReducedMotion_ = false;
}

bool VirazeModel::applyGlimmifierTopHat(double duration, bool reducedMotion) {
    // `!(duration > 0)` also rejects NaN. An accepted hat restarts the sway phase at 0.
    if (!canReceiveGlimmifierTopHat() || !(duration > 0)) return false;
    glimmifierGagRemaining_ = duration;
    glimmifierGagElapsed_ = 0;
    glimmifierReducedMotion_ = reducedMotion;
    return true;
}

bool VirazeModel::beginClickBlink() {
    if (windowPeek_ || clickBlinkRemaining_ > 0 || hasWalkFlag()) return false;
    if (state_ == S::walking) {
        state_ = S::idle;
        // A walk that the blink interrupts resumes when the blink ends, unless Stand Still is on;
        // step performs the switch back.
        resumeWalkAfterClickBlink_ = !isStandStillEnabled_;
    } else if (state_ == S::idle) {
        resumeWalkAfterClickBlink_ = false;
    } else {
        return false;
    }
    clickBlinkRemaining_ = clickBlinkDuration;
    eyesClosed_ = true;
    return true;
}

void VirazeModel::startErrandWalk() {
    // Every errand clears the hat and both stored speeds. The walk clock restarts only if he was
    // not already walking, so a walk in progress keeps its frame.
    clearGlimmifierGag();
    velocity_ = {};
    suspendedVelocity_ = {};
    idleElapsed_ = 0;
    landingElapsed_ = 0;
    if (state_ != S::walking) {
        walkElapsed_ = 0;
        state_ = S::walking;
    }
    clickBlinkRemaining_ = 0;
    resumeWalkAfterClickBlink_ = false;
    eyesClosed_ = false;
}

void VirazeModel::beginForcedJoyrideApproach(Side side) {
    // An edge exit in progress wins over a forced approach. Seeking is dropped because the
    // approach replaces it.
    if (isEdgeExiting_) return;
    isSeekingDedaz_ = false;
    isStandStillEnabled_ = false;
    facing_ = DedazJoyrideEdgeExit::passengerExitFacing(side);
    isApproachingForcedJoyride_ = true;
    startErrandWalk();
}

void VirazeModel::beginSeekDedaz() {
    // Seeking never replaces an edge exit or a forced approach.
    if (isEdgeExiting_ || isApproachingForcedJoyride_) return;
    isStandStillEnabled_ = false;
    isSeekingDedaz_ = true;
    startErrandWalk();
}

void VirazeModel::beginEdgeExit(Side side) {
    // An edge exit takes over from both other errands unconditionally.
    isApproachingForcedJoyride_ = false;
    isSeekingDedaz_ = false;
    isStandStillEnabled_ = false;
    facing_ = DedazJoyrideEdgeExit::passengerExitFacing(side);
    isEdgeExiting_ = true;
    startErrandWalk();
}

void VirazeModel::presentWindowPeek(WindowPeekPose pose, std::optional<double> facing) {
    windowPeek_ = pose;
    // Only the pose and facing change here. While the peek lasts, step returns no motion and keeps
    // clearing the hat and the blink.
    facing_ = adoptedFacing(facing_, facing);
}

void VirazeModel::stickWindowPeek(WindowPeekPose pose, std::optional<double> facing) {
    // Unlike presentWindowPeek, this drops errands, speeds, timers and the hat, and settles him
    // idle so he starts from rest when the peek clears.
    clearWalkFlags();
    windowPeek_ = pose;
    facing_ = adoptedFacing(facing_, facing);
    velocity_ = {};
    suspendedVelocity_ = {};
    resetTimers();
    eyesClosed_ = false;
    clearGlimmifierGag();
    state_ = S::idle;
}

void VirazeModel::enterInteractionControlled() {
    clearWalkFlags();
    // A grab's leftover speed is discarded. A controlled state keeps what it set aside on entry.
    // Any other state sets its current velocity aside for exitInteractionControlled.
    switch (state_) {
    case S::grabbed:
        // Dropped into a truck by the user: nothing of the drag is kept.
        suspendedVelocity_ = {};
        velocity_ = {};
        clickBlinkRemaining_ = 0;
        break;
    case S::controlled:
        velocity_ = {};
        resetTimers();
        break;
    default:
        suspendedVelocity_ = velocity_;
        velocity_ = {};
        resetTimers();
        break;
    }
    state_ = S::controlled;
    resumeWalkAfterClickBlink_ = false;
    eyesClosed_ = false;
    clearGlimmifierGag();
}

void VirazeModel::exitInteractionControlled(std::optional<DesktopPoint> resuming) {
    if (state_ != S::controlled) return;
    // An explicit resume velocity takes precedence over the stored one. Below 1 point per second
    // he stands idle instead of flying: (0.6, 0.6) has length 0.85, so he stands.
    velocity_ = resuming.value_or(suspendedVelocity_);
    suspendedVelocity_ = {};
    if (std::hypot(velocity_.x, velocity_.y) < 1) {
        state_ = S::idle;
        idleElapsed_ = 0;
        velocity_ = {};
    } else {
        state_ = S::flying;
    }
}

void VirazeModel::setStandStillEnabled(bool enabled) {
    // Repeating the current setting does nothing. Turning it off leaves the idle timer to restart
    // walking. Turning it on stops a plain walk but not an errand, and zeroes velocity in every
    // state, flight included.
    if (enabled == isStandStillEnabled_) return;
    isStandStillEnabled_ = enabled;
    if (!enabled) return;
    if (state_ == S::walking && !hasWalkFlag()) {
        state_ = S::idle;
        idleElapsed_ = 0;
        walkElapsed_ = 0;
    }
    velocity_ = {};
}

void VirazeModel::faceToward(double horizontalDirection) {
    // Zero and NaN give no direction, so facing stays as it was.
    if (horizontalDirection == 0 || std::isnan(horizontalDirection)) return;
    facing_ = sign(horizontalDirection);
}

bool VirazeModel::wantsGroundMotion() const {
    return !windowPeek_ && state_ == S::walking && !isStandStillEnabled_;
}

GlimmetPresentation VirazeModel::presentation() const {
    // Standing states report a finished landing (progress 1); grabbed, flying and controlled
    // report 0.
    const bool standing = state_ == S::idle || state_ == S::walking || state_ == S::landing;
    return {.isParachuteVisible = false, .landing = standing, .landingProgress = standing ? 1.0 : 0.0};
}

void VirazeModel::grab() {
    windowPeek_.reset();
    clearWalkFlags();
    state_ = S::grabbed;
    velocity_ = {};
    suspendedVelocity_ = {};
    resetTimers();
    eyesClosed_ = false;
}

void VirazeModel::release(DesktopPoint velocity) {
    windowPeek_.reset();
    clearWalkFlags();
    // A purely vertical throw keeps the current facing.
    if (velocity.x != 0) facing_ = sign(velocity.x);
    velocity_ = velocity;
    suspendedVelocity_ = {};
    state_ = S::flying;
    resetTimers();
    eyesClosed_ = false;
}

void VirazeModel::applyContactImpulse(DesktopPoint impulse) {
    // Impulses are ignored while controlled. In flight any impulse replaces the velocity. On the
    // ground, only an impulse at least minimumContactImpulse long throws him, through release.
    if (state_ == S::controlled) return;
    if (state_ == S::flying) {
        velocity_ = impulse;
        return;
    }
    if (std::hypot(impulse.x, impulse.y) >= minimumContactImpulse) release(impulse);
}

void VirazeModel::hitHorizontalBoundary() {
    if (state_ == S::walking) {
        // A walking Viraze turns around at a side unless he is on an errand, which keeps heading
        // for its side. In flight the horizontal speed reverses at 30%: 100 becomes -30.
        if (!hasWalkFlag()) facing_ = -facing_;
    } else if (state_ == S::flying) {
        velocity_.x *= -0.3;
    }
}

void VirazeModel::hitCeiling() {
    // Only upward speed is cut; a falling Viraze keeps falling.
    if (state_ == S::flying && velocity_.y > 0) velocity_.y = 0;
}

void VirazeModel::land() {
    // Landing counts only from flight. It ends any errand and starts the landing timer, which step
    // turns into idle after landingDuration.
    if (state_ != S::flying) return;
    clearWalkFlags();
    velocity_ = {};
    walkElapsed_ = 0;
    clickBlinkRemaining_ = 0;
    landingElapsed_ = 0;
    state_ = S::landing;
    resumeWalkAfterClickBlink_ = false;
    eyesClosed_ = false;
}

DesktopPoint VirazeModel::step(double deltaTime) {
    // A clamped delta of 0 changes nothing, timers included.
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (dt == 0) return {};

    // The hat runs down in every state, riding included.
    if (glimmifierGagRemaining_ > 0) {
        // The countdown clamps at 0: with 0.05 left and dt 0.1 it reaches 0. The elapsed clock and
        // the reduced-motion flag then reset in the same tick.
        glimmifierGagElapsed_ += dt;
        glimmifierGagRemaining_ = std::max(0.0, glimmifierGagRemaining_ - dt);
        if (glimmifierGagRemaining_ == 0) {
            glimmifierGagElapsed_ = 0;
            glimmifierReducedMotion_ = false;
        }
    }

    // The host places a peeking Viraze.
    if (windowPeek_) {
        clearGlimmifierGag();
        clickBlinkRemaining_ = 0;
        resumeWalkAfterClickBlink_ = false;
        eyesClosed_ = false;
        return {};
    }

    if (clickBlinkRemaining_ > 0) {
        // The blink counts down only while standing without an errand. An errand, a grab, flight
        // or control cancels it at once.
        if (!hasWalkFlag() && state_ != S::grabbed && state_ != S::flying && state_ != S::controlled) {
            clickBlinkRemaining_ = std::max(0.0, clickBlinkRemaining_ - dt);
            eyesClosed_ = clickBlinkRemaining_ > 0;
            if (clickBlinkRemaining_ == 0 && resumeWalkAfterClickBlink_ && !isStandStillEnabled_) {
                // The walk goes on with the frame it stopped on.
                resumeWalkAfterClickBlink_ = false;
                state_ = S::walking;
            }
            // The blinking tick returns no motion, even when the walk resumes.
            return {};
        }
        clickBlinkRemaining_ = 0;
        resumeWalkAfterClickBlink_ = false;
        eyesClosed_ = false;
    }

    switch (state_) {
    case S::idle:
        // Stand Still freezes the idle timer, so walking never starts.
        if (isStandStillEnabled_) return {};
        idleElapsed_ += dt;
        if (idleElapsed_ >= tuning_.idleDuration) {
            idleElapsed_ = 0;
            walkElapsed_ = 0;
            state_ = S::walking;
        }
        return {};
    case S::walking:
        // An errand overrides Stand Still.
        if (!isStandStillEnabled_ || hasWalkFlag()) {
            walkElapsed_ += dt;
            // Motion follows facing alone: at 42 points per second, a 0.1 s tick moves 4.2 points.
            return {dt * tuning_.walkSpeed * facing_, 0};
        }
        state_ = S::idle;
        idleElapsed_ = 0;
        walkElapsed_ = 0;
        return {};
    case S::flying:
        // Gravity is negative in y-up space and is added before the move. Drag compounds per
        // second: with 0.02, the x speed keeps 0.98 of itself after one second.
        velocity_.y += tuning_.gravity * dt;
        velocity_.x *= std::pow(std::max(0.0, 1 - tuning_.airDragPerSecond), dt);
        return {dt * velocity_.x, dt * velocity_.y};
    case S::landing:
        landingElapsed_ += dt;
        if (landingElapsed_ >= tuning_.landingDuration) {
            state_ = S::idle;
            idleElapsed_ = 0;
            landingElapsed_ = 0;
        }
        return {};
    case S::grabbed:
    case S::controlled: return {};
    }
    return {};
}

GlimmetActivityClass VirazeModel::simulationActivityClass() const {
    // Physics-driven and host-controlled states run in realtime. Walking is active; idle counts as
    // active only while the hat sways.
    switch (state_) {
    case S::grabbed:
    case S::flying:
    case S::landing:
    case S::controlled: return GlimmetActivityClass::realtime;
    case S::walking: return GlimmetActivityClass::active;
    case S::idle: return glimmifierGagRemaining_ > 0 ? GlimmetActivityClass::active : GlimmetActivityClass::idle;
    }
    return GlimmetActivityClass::idle;
}

}  // namespace glimmets

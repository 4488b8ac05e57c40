/*
 * Runs Zeviriz's state machine: it idles, taxis, takes off into a glide after taxiDuration, falls
 * into ordinary flight and lands, with ambient personality poses drawn at idle completions. step
 * dispatches on the state and returns the tick's displacement. Event methods change state between
 * ticks: grab, release, land, boundary and ceiling hits, joyrides, peeks and Stand Still. While
 * isOnTheWayToASide holds, it taxis without taking off or turning at sides; land clears both
 * joyride flags. While controlled, its speed is set aside in suspendedVelocity_ and restored on
 * exit through the shared resumedFlight rule.
 */
#include "ZevirizModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Motion/GlimmetWalkCycle.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glimmets {

namespace {

using S = ZevirizState;

double sign(double value) { return value < 0 ? -1.0 : 1.0; }

}  // namespace

// NaN or infinite cooldowns become 12 and negative ones 0. The idle interval is at least 1, so an
// every-0th value becomes every idle.
ZevirizTuning::ZevirizTuning(double gravity, double taxiSpeed, double idleDuration, double taxiDuration,
                             double glideSpeed, double glideLift, double glideGravity, double glideDuration,
                             double landingDuration, double airDragPerSecond, double personalityPoseDuration,
                             double personalityCooldown, int personalityEveryNthIdle, double walkFrameDuration)
    : gravity(gravity),
      taxiSpeed(taxiSpeed),
      idleDuration(idleDuration),
      taxiDuration(taxiDuration),
      glideSpeed(glideSpeed),
      glideLift(glideLift),
      glideGravity(glideGravity),
      glideDuration(glideDuration),
      landingDuration(landingDuration),
      airDragPerSecond(airDragPerSecond),
      personalityPoseDuration(personalityPoseDuration),
      personalityCooldown(std::isfinite(personalityCooldown) ? std::max(personalityCooldown, 0.0) : 12.0),
      personalityEveryNthIdle(std::max(personalityEveryNthIdle, 1)),
      walkFrameDuration(walkFrameDuration) {}

ZevirizModel::ZevirizModel(const ZevirizTuning& tuning, std::optional<double> initialFacing,
                           GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit)
    : tuning_(tuning),
      activityPolicy_(std::move(activityPolicy)),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(&motion::systemUnitRandom)) {
    facing_ = motion::initialFacing(initialFacing, randomUnit_);
}

int ZevirizModel::walkFrame() const {
    if (state_ != S::taxiing) return 0;
    return motion::loopingFrame(walkElapsed_, tuning_.walkFrameDuration, walkFrameCount);
}

int ZevirizModel::personalityFrame() const {
    if (state_ != S::personality) return 0;
    // The pose definition maps the pose's elapsed time to a frame; outside a pose the frame is 0.
    return ZevirizPersonalityPoses::definition(personalityPose_).frameIndex(personalityElapsed_);
}

bool ZevirizModel::canBeginPersonalityClip() const {
    // A pose can start from any standing state, even over a running pose, but never while peeking
    // or heading for a side.
    if (windowPeek_ || isOnTheWayToASide()) return false;
    return state_ == S::idle || state_ == S::taxiing || state_ == S::personality || state_ == S::landing;
}

bool ZevirizModel::startPersonalityClip(ZevirizPersonalityPose pose) {
    // Only poses with a clip are accepted; a still pose has no frame count, so this returns false.
    if (!canBeginPersonalityClip() || !ZevirizPersonalityPoses::clipFrameCount(pose)) return false;
    beginPersonality(pose);
    return true;
}

bool ZevirizModel::canBeginForcedJoyrideApproach() const {
    // Gliding, flying, landing and posing may all begin an approach; only peeking, being held,
    // control or leaving already refuse it.
    return !windowPeek_ && state_ != S::grabbed && state_ != S::controlled && !isEdgeExiting_;
}

void ZevirizModel::beginForcedJoyrideApproach(Side side) {
    // The approach cancels flight: speeds and timers reset and it taxis at once toward the side.
    if (isEdgeExiting_) return;
    standStill_ = false;
    facing_ = ZevirizPlaneJoyrideEdgeExit::passengerExitFacing(side);
    isApproachingForcedJoyride_ = true;
    velocity_ = {};
    suspendedVelocity_ = {};
    resetTimers();
    state_ = S::taxiing;
}

void ZevirizModel::beginEdgeExit(Side side) {
    // An edge exit replaces any approach in progress.
    isApproachingForcedJoyride_ = false;
    standStill_ = false;
    facing_ = ZevirizPlaneJoyrideEdgeExit::passengerExitFacing(side);
    isEdgeExiting_ = true;
    velocity_ = {};
    // A glide in progress is not counted on; the taxi starts afresh.
    taxiElapsed_ = 0;
    walkElapsed_ = 0;
    idleElapsed_ = 0;
    landingElapsed_ = 0;
    personalityElapsed_ = 0;
    suspendedVelocity_ = {};
    state_ = S::taxiing;
}

void ZevirizModel::beginPersonality(ZevirizPersonalityPose pose) {
    // Storing the pose as the last one makes the next ambient pick exclude it, and the cooldown
    // restarts. Resetting timers and velocity makes the pose play from frame 0, standing still.
    personalityPose_ = pose;
    lastPersonalityPose_ = pose;
    personalityCooldownRemaining_ = tuning_.personalityCooldown;
    resetTimers();
    velocity_ = {};
    state_ = S::personality;
}

void ZevirizModel::clearJoyrideFlags() {
    isEdgeExiting_ = false;
    isApproachingForcedJoyride_ = false;
}

void ZevirizModel::resetTimers() {
    idleElapsed_ = 0;
    taxiElapsed_ = 0;
    walkElapsed_ = 0;
    glideElapsed_ = 0;
    landingElapsed_ = 0;
    personalityElapsed_ = 0;
}

void ZevirizModel::stopTaxi() {
    // Leaving the taxi starts a fresh idle period.
    state_ = S::idle;
    taxiElapsed_ = 0;
    walkElapsed_ = 0;
    idleElapsed_ = 0;
}

void ZevirizModel::presentWindowPeek(WindowPeekPose pose, std::optional<double> facing) {
    windowPeek_ = pose;
    facing_ = adoptedFacing(facing_, facing);
}

void ZevirizModel::stickWindowPeek(WindowPeekPose pose, std::optional<double> facing) {
    // Unlike presentWindowPeek, this also drops joyrides, speeds and timers and settles it idle.
    clearJoyrideFlags();
    presentWindowPeek(pose, facing);
    velocity_ = {};
    resetTimers();
    suspendedVelocity_ = {};
    state_ = S::idle;
}

void ZevirizModel::enterInteractionControlled() {
    clearJoyrideFlags();
    // A held creature has no speed to put aside (nor time on its clocks); a controlled one keeps what
    // it put aside.
    if (state_ != S::controlled) suspendedVelocity_ = velocity_;
    velocity_ = {};
    resetTimers();
    state_ = S::controlled;
}

void ZevirizModel::exitInteractionControlled(std::optional<DesktopPoint> resuming) {
    if (state_ != S::controlled) return;
    // std::exchange hands over the stored speed and clears it in one step. With no flight it
    // stands idle at zero speed.
    const auto flight = PersonalityPenguinDesign::resumedFlight(resuming, std::exchange(suspendedVelocity_, {}));
    velocity_ = flight.value_or(DesktopPoint{});
    state_ = flight ? S::flying : S::idle;
    if (!flight) idleElapsed_ = 0;
}

bool ZevirizModel::wantsGroundMotion() const { return !windowPeek_ && state_ == S::taxiing && !standStill_; }

GlimmetPresentation ZevirizModel::presentation() const {
    switch (state_) {
    case S::idle:
    case S::taxiing:
    case S::personality:
    // Standing states report a finished landing (progress 1); air, held and controlled states
    // report none.
    case S::landing: return {false, true, 1};
    default: return {false, false, 0};
    }
}

void ZevirizModel::grab() {
    windowPeek_.reset();
    clearJoyrideFlags();
    state_ = S::grabbed;
    velocity_ = {};
    resetTimers();
    suspendedVelocity_ = {};
}

void ZevirizModel::release(DesktopPoint velocity) {
    windowPeek_.reset();
    clearJoyrideFlags();
    // Zero and NaN x keep the current facing.
    if (velocity.x != 0 && !std::isnan(velocity.x)) facing_ = sign(velocity.x);
    velocity_ = velocity;
    suspendedVelocity_ = {};
    state_ = S::flying;
    resetTimers();
}

void ZevirizModel::applyContactImpulse(DesktopPoint impulse) {
    // In the air an impulse always replaces the velocity and ends any glide. Elsewhere, only an
    // impulse at least minimumContactImpulse long throws it.
    if (state_ == S::flying || state_ == S::gliding) {
        velocity_ = impulse;
        state_ = S::flying;
        return;
    }
    if (std::hypot(impulse.x, impulse.y) >= minimumContactImpulse) release(impulse);
}

DesktopPoint ZevirizModel::stepIdle(double dt) {
    // A peeking Zeviriz holds still where the host put it: no taxi, no ambient pose.
    if (windowPeek_) return {};
    idleElapsed_ += dt;
    if (idleElapsed_ < tuning_.idleDuration) return {};
    idleElapsed_ = 0;
    ++idleCompletionCount_;
    // An empty policy source means the default policy.
    const GlimmetActivityPolicy policy = activityPolicy_ ? activityPolicy_() : GlimmetActivityPolicy{};
    // The shared rule weighs the idle-completion count against every-Nth and the cooldown. A
    // random unit is drawn only when a pose is due.
    if (PersonalityPenguinDesign::isAmbientPoseDue(policy, tuning_.personalityEveryNthIdle, idleCompletionCount_,
                                                   personalityCooldownRemaining_)) {
        const double unit = randomUnit_();
        beginPersonality(ZevirizPersonalityPoses::selectAmbient(lastPersonalityPose_, unit));
        return {};
    }
    if (standStill_) return {};  // a new idle period begins
    taxiElapsed_ = 0;
    walkElapsed_ = 0;
    state_ = S::taxiing;
    return {};
}

DesktopPoint ZevirizModel::stepTaxi(double dt) {
    // Stand Still stops a plain taxi but not one headed for a side.
    if (standStill_ && !isOnTheWayToASide()) {
        stopTaxi();
        return {};
    }
    walkElapsed_ += dt;
    // On the way to a side it taxis on without ever taking off.
    if (!isOnTheWayToASide()) {
        taxiElapsed_ += dt;
        // After taxiDuration it takes off, and this tick already moves by the glide velocity. For
        // example, a glide speed of 120 facing -1 with dt 0.1 moves -12 in x.
        if (taxiElapsed_ >= tuning_.taxiDuration) {
            taxiElapsed_ = 0;
            walkElapsed_ = 0;
            glideElapsed_ = 0;
            velocity_ = {tuning_.glideSpeed * facing_, tuning_.glideLift};
            state_ = S::gliding;
            return {velocity_.x * dt, velocity_.y * dt};
        }
    }
    // The taxi moves only along facing, at taxiSpeed.
    return {tuning_.taxiSpeed * facing_ * dt, 0};
}

DesktopPoint ZevirizModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (dt == 0) return {};
    // The pose cooldown runs down in every state and clamps at 0.
    personalityCooldownRemaining_ = std::max(0.0, personalityCooldownRemaining_ - dt);
    switch (state_) {
    case S::idle: return stepIdle(dt);
    case S::taxiing: return stepTaxi(dt);
    case S::personality: {
        personalityElapsed_ += dt;
        const ZevirizPersonalityDefinition& definition = ZevirizPersonalityPoses::definition(personalityPose_);
        // A clip's own playback length wins; a still pose falls back to personalityPoseDuration. A
        // pose that completes into a taxi goes on taxiing unless Stand Still is on.
        if (personalityElapsed_ >= definition.playbackDuration().value_or(tuning_.personalityPoseDuration)) {
            personalityElapsed_ = 0;
            taxiElapsed_ = 0;
            walkElapsed_ = 0;
            idleElapsed_ = 0;
            const bool taxis = !standStill_ && definition.completion == ZevirizPersonalityDefinition::Completion::taxi;
            state_ = taxis ? S::taxiing : S::idle;
        }
        return {};
    }
    case S::gliding: {
        glideElapsed_ += dt;
        // Glide gravity is added before the move. After glideDuration the glide hands over to
        // ordinary flight and keeps its velocity.
        velocity_.y += tuning_.glideGravity * dt;
        const DesktopPoint move{velocity_.x * dt, velocity_.y * dt};
        if (glideElapsed_ >= tuning_.glideDuration) {
            glideElapsed_ = 0;
            state_ = S::flying;
        }
        return move;
    }
    case S::flying:
        velocity_.y += tuning_.gravity * dt;
        // Same drag rule as the glide-free flight of the other penguins: 0.02 keeps 0.98 of the x
        // speed per second.
        velocity_.x *= std::pow(std::max(0.0, 1 - tuning_.airDragPerSecond), dt);
        return {velocity_.x * dt, velocity_.y * dt};
    case S::landing:
        landingElapsed_ += dt;
        if (landingElapsed_ >= tuning_.landingDuration) {
            idleElapsed_ = 0;
            state_ = S::idle;
            landingElapsed_ = 0;
            personalityElapsed_ = 0;
        }
        return {};
    case S::grabbed:
    case S::controlled: return {};
    }
    return {};
}

void ZevirizModel::hitHorizontalBoundary() {
    // A side hit in the air reverses x at 30% (100 becomes -30, facing -1) and ends any glide. A
    // plain taxi turns around and stops to idle. A taxi toward a side is left alone.
    if (state_ == S::gliding || state_ == S::flying) {
        velocity_.x *= -0.3;
        if (velocity_.x != 0 && !std::isnan(velocity_.x)) facing_ = sign(velocity_.x);
        state_ = S::flying;
        glideElapsed_ = 0;
    } else if (state_ == S::taxiing && !isOnTheWayToASide()) {
        facing_ = -facing_;
        stopTaxi();
    }
}

void ZevirizModel::hitCeiling() {
    // Only upward speed is cut.
    if (state_ == S::gliding || state_ == S::flying) velocity_.y = std::min(velocity_.y, 0.0);
}

void ZevirizModel::land() {
    // Joyrides end whatever the state. From the air it starts the landing timer; from control it
    // stands idle. Other states are left as they are.
    clearJoyrideFlags();
    if (state_ == S::gliding || state_ == S::flying) {
        velocity_ = {};
        landingElapsed_ = 0;
        personalityElapsed_ = 0;
        glideElapsed_ = 0;
        state_ = S::landing;
    } else if (state_ == S::controlled) {
        state_ = S::idle;
        idleElapsed_ = 0;
        velocity_ = {};
        suspendedVelocity_ = {};
    }
}

// Idle is the cheapest class; taxi and poses are active; air, landing, held and controlled states
// run in realtime.
GlimmetActivityClass ZevirizModel::simulationActivityClass() const {
    switch (state_) {
    case S::idle: return GlimmetActivityClass::idle;
    case S::taxiing:
    case S::personality: return GlimmetActivityClass::active;
    default: return GlimmetActivityClass::realtime;
    }
}

void ZevirizModel::setStandStillEnabled(bool enabled) {
    // Repeating the current setting does nothing; turning it off only clears the flag.
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (!enabled) return;
    if (state_ == S::taxiing && !isOnTheWayToASide()) stopTaxi();
    // In every state: a Zeviriz in flight loses its speed and drops.
    velocity_ = {};
}

void ZevirizModel::faceToward(double horizontalDirection) {
    // Zero and NaN leave facing unchanged.
    if (horizontalDirection != 0 && !std::isnan(horizontalDirection)) facing_ = sign(horizontalDirection);
}

}  // namespace glimmets

/*
 * Runs the Clown's state machine: read-only queries, the balloon and beat triggers, the prank
 * phases that coordinators set, handling (grab, throw, contact, controlled takeover) and the
 * per-frame step. Everything shares `state_`, its clock `stateElapsed_`, `prankPhase_` and the
 * walk target in `groundRoaming_`. `step` clamps the frame time, counts down the prank cooldown
 * and dispatches on the state. Each state change goes through `enter`, which restarts the clock,
 * drops the walk target and does that state's setup. Prank phases sit beside the state rather than
 * replacing it, so a Clown can be walking while approaching or carrying.
 */
#include "Characters/Circus/ClownModel.h"

#include "Characters/Circus/CircusActivityLog.h"
#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetModelConformance.h"
#include "Motion/UniformDraws.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// The default pause chooser's own range (the tuning's two fields are not read).
constexpr double defaultGapMin = 4.5;
constexpr double defaultGapMax = 9.0;
constexpr double defaultBlinkShare = 0.22;

// A zero, negative or NaN duration reports the pose as finished (1); otherwise elapsed over
// duration, clamped, e.g. 0.3 s of a 1.2 s pose gives 0.25.
double progressOf(double elapsed, double duration) {
    if (!(duration > 0)) return 1;
    return std::clamp(elapsed / duration, 0.0, 1.0);
}

// Only idle, blink and walking are calm; sad, recovering, landing, grabbed, controlled and
// airborne are not.
bool isCalmState(ClownState state) {
    return state == ClownState::idle || state == ClownState::blink || state == ClownState::walking;
}

}  // namespace

// Members are initialised in declaration order, and `personalityGap_` is declared after
// `nextPersonalityGap_`, so the first gap is drawn from the chooser already put in place here,
// default or supplied.
ClownModel::ClownModel(const ClownTuning& tuning, const ClownHandAnchor& handAnchor, PersonalityChooser choosePersonality,
                       GapChooser nextPersonalityGap, UnitRandom randomUnit)
    : tuning_(tuning),
      handAnchor_(handAnchor),
      choosePersonality_(choosePersonality ? std::move(choosePersonality) : PersonalityChooser([] {
          return std::optional(motion::systemHalfOpenUnitRandom() < defaultBlinkShare ? ClownPersonalityChoice::blink
                                                                                      : ClownPersonalityChoice::wander);
      })),
      nextPersonalityGap_(nextPersonalityGap ? std::move(nextPersonalityGap) : GapChooser([] {
          return motion::drawFromRange(defaultGapMin, defaultGapMax, motion::systemUnitRandom());
      })),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(motion::systemHalfOpenUnitRandom)),
      personalityGap_(nextPersonalityGap_()) {}

// MARK: - Queries

bool ClownModel::isCalm() const { return isCalmState(state_); }

// A balloon that is gone does not block a prank; only one released and not yet gone does.
bool ClownModel::isPrankEligible() const {
    return isCalm() && prankCooldownRemaining_ <= 0 && balloonStatus_ != ClownBalloonStatus::released &&
           prankPhase_ == ClownPrankPhase::none;
}

// Outside a prank the Clown must be calm. Approach, hide and celebrate count as available whatever
// his state; pickup, carry, return, load and loaded anticipation do not.
bool ClownModel::isAvailableForClownLaunchMenu() const {
    if (prankCooldownRemaining_ > 0 || balloonStatus_ == ClownBalloonStatus::released) return false;
    switch (prankPhase_) {
    case ClownPrankPhase::none: return isCalm();
    case ClownPrankPhase::approachingTarget:
    case ClownPrankPhase::hidingBehind:
    case ClownPrankPhase::celebrate: return true;
    default: return false;
    }
}

// Unlike `progressOf`, a non-positive landing duration yields 0 here, and any state other than
// landing yields 0.
double ClownModel::landingProgress() const {
    if (state_ != ClownState::landing || !(tuning_.landingDuration > 0)) return 0;
    return std::clamp(stateElapsed_ / tuning_.landingDuration, 0.0, 1.0);
}

double ClownModel::authoredProgress() const {
    switch (state_) {
    case ClownState::blink: return progressOf(stateElapsed_, tuning_.blinkDuration);
    case ClownState::sad: return progressOf(stateElapsed_, tuning_.sadDuration);
    case ClownState::recovering: return progressOf(stateElapsed_, tuning_.recoverDuration);
    case ClownState::landing: return progressOf(stateElapsed_, tuning_.landingDuration);
    case ClownState::idle:
        // Celebrate runs while idle, so idle reports the celebrate clock only during that phase.
        return prankPhase_ == ClownPrankPhase::celebrate ? progressOf(stateElapsed_, tuning_.celebrateDuration) : 0;
    default: return 0;
    }
}

ClownPresentation ClownModel::stagePresentation() const {
    return {state_, facing_, balloonStatus_, authoredProgress(), handAnchor_, prankPhase_};
}

bool ClownModel::wantsGroundMotion() const {
    return state_ == ClownState::walking && roamingContext_ && groundRoaming_.target && !isStandStillEnabled_;
}

// No state shows a parachute. Held, controlled and airborne are not landing; landing reports its
// partial progress; every other state counts as fully landed.
GlimmetPresentation ClownModel::presentation() const {
    switch (state_) {
    case ClownState::grabbed:
    case ClownState::controlled:
    case ClownState::airborne: return {.isParachuteVisible = false, .landing = false, .landingProgress = 0};
    case ClownState::landing: return {.isParachuteVisible = false, .landing = true, .landingProgress = landingProgress()};
    default: return {.isParachuteVisible = false, .landing = true, .landingProgress = 1};
    }
}

// Grabbed, airborne and landing fall to the default and ask for realtime stepping.
GlimmetActivityClass ClownModel::simulationActivityClass() const {
    switch (state_) {
    case ClownState::idle:
    case ClownState::controlled: return GlimmetActivityClass::idle;
    case ClownState::blink:
    case ClownState::walking:
    case ClownState::sad:
    case ClownState::recovering: return GlimmetActivityClass::active;
    default: return GlimmetActivityClass::realtime;
    }
}

// MARK: - Balloon and beats

bool ClownModel::registerClickIntent() {
    if (balloonStatus_ != ClownBalloonStatus::held || !isCalm()) return false;
    balloonStatus_ = ClownBalloonStatus::released;
    CircusActivityLog::record(CircusActivityEvent::balloonReleased());
    // Sad becomes recovering after `sadDuration`, and entering recovering turns the released
    // balloon into gone.
    enter(ClownState::sad);
    return true;
}

// Accepts a balloon whose status is released or gone.
bool ClownModel::acceptReturnedBalloon() {
    if (balloonStatus_ == ClownBalloonStatus::held || prankPhase_ != ClownPrankPhase::none) return false;
    if (state_ == ClownState::grabbed || state_ == ClownState::controlled || state_ == ClownState::airborne) return false;
    balloonStatus_ = ClownBalloonStatus::held;
    CircusActivityLog::record(CircusActivityEvent::balloonReturned());
    // A returned balloon cuts a sad or recovering Clown short.
    if (state_ == ClownState::sad || state_ == ClownState::recovering) enter(ClownState::idle);
    return true;
}

bool ClownModel::beginBlink() {
    if (state_ != ClownState::idle) return false;
    enter(ClownState::blink);
    return true;
}

void ClownModel::beginPrankCooldown(std::optional<double> duration) {
    prankCooldownRemaining_ = duration.value_or(tuning_.prankCooldownDuration);
}

// Sets the target directly instead of calling `enter(walking)`, which would clear it and draw a
// random waypoint. An already walking Clown is only retargeted and keeps his clock.
void ClownModel::beginDirectedWalk(DesktopPoint target) {
    groundRoaming_.setDirectedTarget(target);
    if (state_ == ClownState::walking) return;
    state_ = ClownState::walking;
    stateElapsed_ = 0;
}

// Straight-line distance from feet to target; with the default 14, a target 10 across and 10 down
// (about 14.14) has not been reached.
bool ClownModel::hasArrivedAtWalkTarget(std::optional<double> threshold) const {
    if (state_ != ClownState::walking || !roamingContext_ || !groundRoaming_.target) return false;
    const DesktopPoint feet = roamingContext_->feet();
    const double limit = threshold.value_or(defaultArrivalThreshold);
    return std::hypot(groundRoaming_.target->x - feet.x, groundRoaming_.target->y - feet.y) <= limit;
}

// MARK: - Prank phases

bool ClownModel::beginPrankApproach() {
    if (!isPrankEligible()) return false;
    prankPhase_ = ClownPrankPhase::approachingTarget;
    // Stand Still is switched off because `wantsGroundMotion` and `stepWalking` both stop a Clown
    // while it is on.
    isStandStillEnabled_ = false;
    stateElapsed_ = 0;
    return true;
}

// `stateElapsed_` is reset even when no state change happens.
void ClownModel::settleForPhase(bool onlyIfWalking) {
    groundRoaming_.clearTarget();
    const bool toIdle = onlyIfWalking ? state_ == ClownState::walking : state_ != ClownState::idle;
    if (toIdle) enter(ClownState::idle);
    stateElapsed_ = 0;
}

void ClownModel::beginPrankHide() {
    prankPhase_ = ClownPrankPhase::hidingBehind;
    velocity_ = {};
    settleForPhase(false);
}

void ClownModel::beginPrankPickup() {
    prankPhase_ = ClownPrankPhase::pickingUp;
    settleForPhase(true);
}

// Carry and return leave the state and walk target alone and only restart the clock.
void ClownModel::beginPrankCarry() {
    prankPhase_ = ClownPrankPhase::carrying;
    stateElapsed_ = 0;
}

void ClownModel::beginPrankReturn() {
    prankPhase_ = ClownPrankPhase::returningToCannon;
    stateElapsed_ = 0;
}

void ClownModel::beginPrankLoad() {
    prankPhase_ = ClownPrankPhase::loading;
    settleForPhase(true);
}

void ClownModel::beginPrankLoadedAnticipation() {
    prankPhase_ = ClownPrankPhase::loadedAnticipation;
    settleForPhase(false);
}

void ClownModel::beginPrankCelebrate() {
    prankPhase_ = ClownPrankPhase::celebrate;
    stateElapsed_ = 0;
}

// Only a walking Clown is idled; any other state stays as it is.
void ClownModel::cancelPrankTransaction() {
    prankPhase_ = ClownPrankPhase::none;
    settleForPhase(true);
}

void ClownModel::resetToCalm() {
    velocity_ = {};
    suspendedVelocity_ = {};
    lastStepHorizontalDelta_ = 0;
    balloonStatus_ = ClownBalloonStatus::held;
    prankCooldownRemaining_ = 0;
    prankPhase_ = ClownPrankPhase::none;
    enter(ClownState::idle);
}

// MARK: - Handling

void ClownModel::grab() {
    prankPhase_ = ClownPrankPhase::none;
    stateElapsed_ = 0;
    groundRoaming_.clearTarget();
    // A walking Clown passes through idle first, which also restarts the personality timer and
    // draws a new gap, before becoming grabbed.
    if (state_ == ClownState::walking) enter(ClownState::idle);
    velocity_ = {};
    suspendedVelocity_ = {};
    enter(ClownState::grabbed);
}

void ClownModel::release(DesktopPoint velocity) {
    // A non-finite throw becomes zero, and a purely vertical one keeps the current facing.
    const DesktopPoint v = motion::finiteOrZero(velocity);
    if (v.x != 0) facing_ = v.x > 0 ? 1 : -1;
    velocity_ = v;
    enter(ClownState::airborne);
}

void ClownModel::applyContactImpulse(DesktopPoint impulse) {
    // Ignored while airborne, when non-finite, or shorter than `minimumContactImpulse`; any other
    // state, including grabbed or controlled, is thrown with the impulse as velocity.
    if (state_ == ClownState::airborne || !motion::isFinite(impulse)) return;
    if (std::hypot(impulse.x, impulse.y) < minimumContactImpulse) return;
    release(impulse);
}

void ClownModel::hitHorizontalBoundary() {
    if (state_ == ClownState::walking) {
        facing_ = -facing_;
        beginRoamingTowardNextWaypoint();
    } else if (state_ == ClownState::airborne) {
        // The bounce reverses and damps horizontal speed, e.g. 200 becomes -80; other states
        // ignore the wall.
        velocity_.x *= -0.4;
    }
}

void ClownModel::land() {
    if (state_ != ClownState::airborne) return;
    velocity_ = {};
    enter(ClownState::landing);
}

void ClownModel::enterInteractionControlled() {
    // Remembers the velocity to resume, zero if he was in the hand. A second call while already
    // controlled keeps the first saved value.
    if (state_ != ClownState::controlled) suspendedVelocity_ = state_ == ClownState::grabbed ? DesktopPoint{} : velocity_;
    velocity_ = {};
    enter(ClownState::controlled);
}

void ClownModel::exitInteractionControlled(std::optional<DesktopPoint> resuming) {
    if (state_ != ClownState::controlled) return;
    // A given resuming velocity overrides the saved one; below a speed of 1 he settles idle, e.g.
    // (0.6, 0.6) at about 0.85, else he flies with it.
    const DesktopPoint v = motion::finiteOrZero(resuming.value_or(suspendedVelocity_));
    suspendedVelocity_ = {};
    if (std::hypot(v.x, v.y) < 1) {
        velocity_ = {};
        enter(ClownState::idle);
        return;
    }
    velocity_ = v;
    enter(ClownState::airborne);
}

// Switching it off only clears the flag; he stays idle until a personality beat or directed walk
// moves him.
void ClownModel::setStandStillEnabled(bool enabled) {
    if (enabled == isStandStillEnabled_) return;
    isStandStillEnabled_ = enabled;
    if (!enabled) return;
    if (state_ == ClownState::walking) enter(ClownState::idle);
    groundRoaming_.clearTarget();
    velocity_ = {};
}

void ClownModel::faceToward(double horizontalDirection) {
    if (horizontalDirection > 0) facing_ = 1;
    if (horizontalDirection < 0) facing_ = -1;
}

// MARK: - Step

DesktopPoint ClownModel::step(double deltaTime) {
    // A non-positive clamped step advances nothing, not even the cooldown.
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (!(dt > 0)) return {};
    lastStepHorizontalDelta_ = 0;
    // The cooldown runs down in every state and stops at zero.
    if (prankCooldownRemaining_ > 0) prankCooldownRemaining_ = std::max(0.0, prankCooldownRemaining_ - dt);

    switch (state_) {
    case ClownState::idle: stepIdle(dt); return {};
    case ClownState::blink: advanceTimedPose(dt, tuning_.blinkDuration); return {};
    case ClownState::recovering: advanceTimedPose(dt, tuning_.recoverDuration); return {};
    case ClownState::landing: advanceTimedPose(dt, tuning_.landingDuration); return {};
    case ClownState::sad:
        stateElapsed_ += dt;
        if (stateElapsed_ >= tuning_.sadDuration) enter(ClownState::recovering);
        return {};
    case ClownState::walking: return stepWalking(dt);
    case ClownState::grabbed:
    case ClownState::controlled: return {};
    case ClownState::airborne:
        return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    }
    return {};
}

// Time past the duration is dropped, since `enter` restarts the clock at zero.
void ClownModel::advanceTimedPose(double dt, double duration) {
    stateElapsed_ += dt;
    if (stateElapsed_ >= duration) enter(ClownState::idle);
}

void ClownModel::stepIdle(double dt) {
    // During celebrate the personality timer does not advance; when it ends the phase returns to
    // none and the clock restarts.
    if (prankPhase_ == ClownPrankPhase::celebrate) {
        stateElapsed_ += dt;
        if (stateElapsed_ >= tuning_.celebrateDuration) {
            prankPhase_ = ClownPrankPhase::none;
            stateElapsed_ = 0;
        }
        return;
    }
    // Every other phase is driven by its coordinator.
    if (prankPhase_ != ClownPrankPhase::none || isStandStillEnabled_) return;
    // The personality timer is separate from the state clock. A fresh gap is drawn before
    // choosing, so a chooser returning none simply waits one more gap.
    personalityElapsed_ += dt;
    if (personalityElapsed_ < personalityGap_) return;
    personalityElapsed_ = 0;
    personalityGap_ = nextPersonalityGap_();
    const std::optional<ClownPersonalityChoice> choice = choosePersonality_();
    if (!choice) return;
    if (*choice == ClownPersonalityChoice::blink) {
        enter(ClownState::blink);
        return;
    }
    // This waypoint only decides whether to walk at all; `enter(walking)` clears it and draws
    // another.
    beginRoamingTowardNextWaypoint();
    if (groundRoaming_.target) enter(ClownState::walking);
}

DesktopPoint ClownModel::stepWalking(double dt) {
    if (isStandStillEnabled_) {
        enter(ClownState::idle);
        return {};
    }
    // Without a roaming context he stays walking but does not move.
    if (!roamingContext_) return {};
    if (!groundRoaming_.target) {
        beginRoamingTowardNextWaypoint();
        if (!groundRoaming_.target) {
            enter(ClownState::idle);
            return {};
        }
    }
    const GlimmetRoamingContext& context = *roamingContext_;
    const DesktopPoint feet = context.feet();
    const DesktopPoint target = *groundRoaming_.target;
    const DesktopPoint displacement =
        GlimmetGroundRoaming::movementToward(feet, target, tuning_.walkSpeed, dt, context.locksToFloor);
    facing_ = GlimmetGroundRoaming::facing(displacement.x);
    lastStepHorizontalDelta_ = displacement.x;
    // Arrival measures the whole difference, also when the floor lock keeps the move level.
    const double dx = target.x - feet.x;
    const double dy = target.y - feet.y;
    // Compared squared to skip the root: with 14, the limit is 196, so dx 10 and dy 9 (181)
    // arrives. The arriving step still returns its displacement.
    if (dx * dx + dy * dy <= defaultArrivalThreshold * defaultArrivalThreshold) enter(ClownState::idle);
    return displacement;
}

// MARK: - Helpers

void ClownModel::enter(ClownState state) {
    // Every state change drops the walk target, which is why a directed walk sets the state by
    // hand.
    state_ = state;
    stateElapsed_ = 0;
    groundRoaming_.clearTarget();
    switch (state) {
    case ClownState::idle:
        personalityElapsed_ = 0;
        personalityGap_ = nextPersonalityGap_();
        break;
    case ClownState::walking: beginRoamingTowardNextWaypoint(); break;
    case ClownState::recovering:
        // Turning released into gone here keeps a gone balloon acceptable to
        // `acceptReturnedBalloon` while blocking neither pranks nor the launch menu.
        if (balloonStatus_ == ClownBalloonStatus::released) balloonStatus_ = ClownBalloonStatus::gone;
        break;
    default: break;
    }
}

void ClownModel::beginRoamingTowardNextWaypoint() {
    if (!roamingContext_) {
        groundRoaming_.clearTarget();
        return;
    }
    const GlimmetRoamingContext& context = *roamingContext_;
    // The chooser works from the feet, playfield, panel size, policy, floor lock and a unit draw;
    // callers check afterwards whether a target resulted.
    groundRoaming_.target = GlimmetGroundRoaming::chooseWaypoint(context.feet(), context.playfield, context.panelSize,
                                                                 roamingPolicy_, context.locksToFloor, randomUnit_);
}

}  // namespace glimmets

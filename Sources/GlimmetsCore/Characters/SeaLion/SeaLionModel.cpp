/*
 * The sea lion's state machine. The ball coordinator's commands and the host's handling calls
 * switch it between stool, held, flight, landing and ball-act states, and step advances the
 * current state's timer or physics once per tick. Every switch goes through enter, which zeroes
 * stateElapsed_, so each timed state counts from its own start. During an act the SeaLionBallAct
 * object drives the timing, and applyBallActSample turns its phase into a state and logs bounce
 * cycles and flourishes. While a coordinator controls the body, suspendedVelocity_ keeps the
 * flight velocity so that exitInteractionControlled can resume it.
 */
#include "Characters/SeaLion/SeaLionModel.h"

#include "Characters/SeaLion/SeaLionActivityLog.h"
#include "Hosting/GlimmetHostTick.h"
#include "Motion/MotionMath.h"
#include "Motion/UniformDraws.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// A zero, negative or NaN duration counts as already finished, because !(duration > 0) is true for
// NaN too. Otherwise the result is elapsed / duration clamped to 0…1; for example, 0.09 s into a
// 0.18 s blink gives 0.5.
double stateProgressOf(double elapsed, double duration) {
    if (!(duration > 0)) return 1;
    return std::clamp(elapsed / duration, 0.0, 1.0);
}

// Only empty choosers get a default, and a chooser passed in is kept as it is. The gap default
// captures the tuning's min and max by value when it is built.
SeaLionChoosers withDefaults(SeaLionChoosers choosers, const SeaLionTuning& tuning) {
    if (!choosers.choosePersonalityBeat) {
        choosers.choosePersonalityBeat = [](bool partnerNearby) -> std::optional<SeaLionPersonalityBeat> {
            return partnerNearby ? SeaLionPersonalityBeat::watch : SeaLionPersonalityBeat::blink;
        };
    }
    if (!choosers.nextPersonalityGap) {
        choosers.nextPersonalityGap = [low = tuning.personalityGapMin, high = tuning.personalityGapMax] {
            return motion::drawFromRange(low, high, motion::systemUnitRandom());
        };
    }
    if (!choosers.chooseGrabbedHandArt) {
        choosers.chooseGrabbedHandArt = [] { return motion::systemHalfOpenUnitRandom() < 0.5; };
    }
    if (!choosers.chooseFlourish) {
        choosers.chooseFlourish = [] { return motion::systemHalfOpenUnitRandom() < 0.18; };
    }
    return choosers;
}

// Relies on the enum order: the four act states sit contiguously from ballCaught to ballFlourish.
// That leaves out ballLost, which comes after them, and reordering SeaLionState would break this
// test.
bool isBallActState(SeaLionState state) {
    return state >= SeaLionState::ballCaught && state <= SeaLionState::ballFlourish;
}

// The return after the switch covers a phase value outside the four named ones.
SeaLionState stateOf(SeaLionBallActPhase phase) {
    switch (phase) {
    case SeaLionBallActPhase::settle: return SeaLionState::ballCaught;
    case SeaLionBallActPhase::balance: return SeaLionState::ballBalance;
    case SeaLionBallActPhase::bounce: return SeaLionState::ballBounce;
    case SeaLionBallActPhase::flourish: return SeaLionState::ballFlourish;
    }
    return SeaLionState::ballCaught;
}

}  // namespace

// The initialiser order follows the member declarations. choosers_ is filled with defaults before
// ballAct_ copies its chooseFlourish and before the first personality gap is drawn, so neither of
// them can see an empty chooser.
SeaLionModel::SeaLionModel(const SeaLionTuning& tuning, const SeaLionBallActTuning& ballActTuning,
                           const SeaLionNoseAnchor& noseAnchor, SeaLionChoosers choosers)
    : GlimmetBodyBehavior(SeaLionState::stoolIdle),
      tuning_(tuning),
      noseAnchor_(noseAnchor),
      choosers_(withDefaults(std::move(choosers), tuning)),
      ballAct_(ballActTuning, choosers_.chooseFlourish),
      personalityGap_(choosers_.nextPersonalityGap()) {}

bool SeaLionModel::isPerformingBallAct() const { return isBallActState(state_); }

// Relies on the four stool states coming first in the enum, so <= stoolReady covers stoolIdle,
// stoolBlink, stoolWatch and stoolReady.
bool SeaLionModel::isWaitingOnStool() const { return state_ <= SeaLionState::stoolReady; }

// The timed poses report elapsed time over their tuned duration, and the act states pass on the
// ball act's own progress. stoolIdle, grabbed, controlled and airborne fall to 0.
double SeaLionModel::authoredProgress() const {
    switch (state_) {
    case SeaLionState::stoolBlink: return stateProgressOf(stateElapsed_, tuning_.blinkDuration);
    case SeaLionState::stoolWatch: return stateProgressOf(stateElapsed_, tuning_.watchDuration);
    case SeaLionState::stoolReady: return stateProgressOf(stateElapsed_, tuning_.readyHoldDuration);
    case SeaLionState::landing: return stateProgressOf(stateElapsed_, tuning_.landingDuration);
    case SeaLionState::ballLost: return stateProgressOf(stateElapsed_, tuning_.ballLostDuration);
    case SeaLionState::ballCaught:
    case SeaLionState::ballBalance:
    case SeaLionState::ballBounce:
    case SeaLionState::ballFlourish: return ballAct_.sample().progress;
    default: return 0;
    }
}

double SeaLionModel::landingProgress() const {
    if (state_ != SeaLionState::landing || !(tuning_.landingDuration > 0)) return 0;
    return std::clamp(stateElapsed_ / tuning_.landingDuration, 0.0, 1.0);
}

// The ball offset is filled only during an act and is the zero point otherwise.
SeaLionPresentation SeaLionModel::stagePresentation() const {
    return {state_, authoredProgress(), watchFacing_, noseAnchor_, grabbedUsesHandArt_,
            isPerformingBallAct() ? ballAct_.sample().ballOffsetFromNose : DesktopPoint{}};
}

GlimmetPresentation SeaLionModel::presentation() const {
    return {.isParachuteVisible = false, .landing = state_ == SeaLionState::landing, .landingProgress = landingProgress()};
}

// MARK: - Commands

void SeaLionModel::updateBallPerformanceHints(bool userHeldBallNearby, double ballOffsetX, bool ballInCatchZone) {
    userHeldBallNearby_ = userHeldBallNearby;
    ballOffsetX_ = ballOffsetX;
    ballInCatchZone_ = ballInCatchZone;
    // The head turn is the offset over watchFacingReach, clamped to −1…1. For example, 40 points
    // right gives 0.5, and 200 points left gives −1.
    watchFacing_ = ballOffsetX == 0 ? 0 : std::clamp(ballOffsetX / watchFacingReach, -1.0, 1.0);
}

// Clears the hints, both velocities and the act; backToStoolIdle then restarts the personality
// timer with a freshly drawn gap.
void SeaLionModel::resetToStoolIdle() {
    userHeldBallNearby_ = false;
    ballOffsetX_ = 0;
    ballInCatchZone_ = false;
    watchFacing_ = 0;
    grabbedUsesHandArt_ = false;
    velocity_ = {};
    suspendedVelocity_ = {};
    resetBallAct();
    backToStoolIdle();
}

// The bounce counter is zeroed here so that applyBallActSample logs only the cycles of this act.
bool SeaLionModel::beginBallCatch(DesktopPoint initialOffsetFromNose) {
    if (!isWaitingOnStool()) return false;
    ballAct_.begin(initialOffsetFromNose);
    lastReportedBounceCycles_ = 0;
    enter(SeaLionState::ballCaught);
    SeaLionActivityLog::record(SeaLionActivityEvent::ballCatchCompleted);
    return true;
}

void SeaLionModel::endBallCatch() {
    // From any other state this does nothing, so a sea lion that is held or flying is left alone.
    if (isPerformingBallAct() || state_ == SeaLionState::ballLost) resetToStoolIdle();
}

// The act is cleared before entering ballLost, and step returns from ballLost to stool idle after
// ballLostDuration.
void SeaLionModel::interruptBallAct() {
    if (!isPerformingBallAct()) return;
    resetBallAct();
    enter(SeaLionState::ballLost);
}

bool SeaLionModel::beginBlink() {
    if (state_ != SeaLionState::stoolIdle) return false;
    enter(SeaLionState::stoolBlink);
    return true;
}

bool SeaLionModel::beginWatch() {
    if (state_ != SeaLionState::stoolIdle) return false;
    enter(SeaLionState::stoolWatch);
    return true;
}

// MARK: - Handling

void SeaLionModel::grab() {
    // An act in progress is dropped with no ball-lost beat. The hand art is drawn once per grab
    // and stays for the whole hold.
    if (isPerformingBallAct()) resetBallAct();
    suspendedVelocity_ = {};
    velocity_ = {};
    grabbedUsesHandArt_ = choosers_.chooseGrabbedHandArt();
    enter(SeaLionState::grabbed);
}

void SeaLionModel::release(DesktopPoint velocity) {
    suspendedVelocity_ = {};
    // A throw velocity that is not finite becomes zero, so the sea lion falls from rest.
    velocity_ = motion::finiteOrZero(velocity);
    enter(SeaLionState::airborne);
}

void SeaLionModel::dropFromMagnet() {
    suspendedVelocity_ = {};
    velocity_ = {};
    enter(SeaLionState::airborne);
}

void SeaLionModel::applyContactImpulse(DesktopPoint impulse) {
    // Impulses are ignored while a coordinator controls the body and when they are not finite; the
    // base behaviour handles the rest.
    if (state_ == SeaLionState::controlled || !motion::isFinite(impulse)) return;
    GlimmetBodyBehavior::applyContactImpulse(impulse);
}

void SeaLionModel::hitHorizontalBoundary() {
    // Reverses the horizontal speed and scales it by wallBounce; with the default 0.4, a speed of
    // 200 becomes −80.
    if (state_ == SeaLionState::airborne) velocity_.x = -(tuning_.wallBounce * velocity_.x);
}

void SeaLionModel::hitCeiling() {
    // Only upward speed (y > 0, since y grows up) is reflected; with the default ceilingBounce of
    // 0.35, 300 becomes −105.
    if (state_ == SeaLionState::airborne && velocity_.y > 0) velocity_.y = -(velocity_.y * tuning_.ceilingBounce);
}

void SeaLionModel::land() {
    if (state_ != SeaLionState::airborne) return;
    // A hit at or above minBounceSpeed bounces up with that share kept; with the defaults, a
    // vertical speed of −400 becomes +200. A hit at −100 stops the sea lion and starts the landing
    // pose.
    const double speed = std::abs(velocity_.y);
    if (speed >= tuning_.minBounceSpeed) {
        velocity_.y = speed * tuning_.bounce;
        return;
    }
    velocity_ = {};
    enter(SeaLionState::landing);
}

// Held and flying states are realtime, while stoolIdle and landing are idle. Blink, watch, ready,
// the act states and ballLost count as active.
GlimmetActivityClass SeaLionModel::simulationActivityClass() const {
    switch (state_) {
    case SeaLionState::grabbed:
    case SeaLionState::controlled:
    case SeaLionState::airborne: return GlimmetActivityClass::realtime;
    case SeaLionState::stoolIdle:
    case SeaLionState::landing: return GlimmetActivityClass::idle;
    default: return GlimmetActivityClass::active;
    }
}

void SeaLionModel::enterInteractionControlled() {
    if (isPerformingBallAct()) resetBallAct();
    // Coming from grabbed there is no flight velocity to keep. Entering again while already
    // controlled keeps the saved velocity instead of overwriting it with the zeroed velocity_.
    if (state_ == SeaLionState::grabbed) {
        suspendedVelocity_ = {};
    } else if (state_ != SeaLionState::controlled) {
        suspendedVelocity_ = velocity_;
    }
    grabbedUsesHandArt_ = false;
    velocity_ = {};
    enter(SeaLionState::controlled);
}

void SeaLionModel::exitInteractionControlled(std::optional<DesktopPoint> resuming) {
    if (state_ != SeaLionState::controlled) return;
    // Uses the given velocity or else the saved one. Below 1 point/s the sea lion goes back to
    // stool idle with a new gap; for example, (0.6, 0.6) has a length of about 0.85, so it stays
    // on the stool.
    const DesktopPoint velocity = motion::finiteOrZero(resuming.value_or(suspendedVelocity_));
    velocity_ = velocity;
    grabbedUsesHandArt_ = false;
    suspendedVelocity_ = {};
    if (std::hypot(velocity.x, velocity.y) < 1) {
        velocity_ = {};
        backToStoolIdle();
    } else {
        enter(SeaLionState::airborne);
    }
}

// MARK: - Step

DesktopPoint SeaLionModel::step(double deltaTime) {
    // After the host's clamp, a step that is zero, negative or NaN moves nothing and changes no
    // state.
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (!(dt > 0)) return {};
    // In any stool state, including the middle of a blink or a watch, the sea lion switches to
    // stoolReady and returns no motion. stateElapsed_ stays at zero there.
    if (ballInCatchZone_ && isWaitingOnStool()) {
        // The partner over the nose holds the ready pose and the personality timer.
        if (state_ != SeaLionState::stoolReady) enter(SeaLionState::stoolReady);
        return {};
    }
    switch (state_) {
    case SeaLionState::stoolIdle: stepStoolIdle(dt); break;
    // Once the partner leaves, stoolReady drops straight back to stoolIdle, and the same step
    // already advances the personality timer.
    case SeaLionState::stoolReady:
        enter(SeaLionState::stoolIdle);
        stepStoolIdle(dt);
        break;
    case SeaLionState::stoolBlink:
    case SeaLionState::stoolWatch:
    case SeaLionState::landing:
    case SeaLionState::ballLost: {
        const double duration = state_ == SeaLionState::stoolBlink   ? tuning_.blinkDuration
                                : state_ == SeaLionState::stoolWatch ? tuning_.watchDuration
                                : state_ == SeaLionState::landing    ? tuning_.landingDuration
                                                                     : tuning_.ballLostDuration;
        // The elapsed time accumulates until it reaches the state's duration, and then
        // backToStoolIdle draws a new gap.
        stateElapsed_ += dt;
        if (stateElapsed_ >= duration) backToStoolIdle();
        break;
    }
    case SeaLionState::grabbed:
    case SeaLionState::controlled: break;
    case SeaLionState::airborne:
        // Gravity is added before the displacement is taken. For example, with dt 0.05 s and the
        // default gravity, a vertical speed of 0 becomes −85, and the step moves −4.25 points.
        // Only this state returns movement.
        velocity_.y += tuning_.gravity * dt;
        return velocity_ * dt;
    case SeaLionState::ballCaught:
    case SeaLionState::ballBalance:
    case SeaLionState::ballBounce:
    case SeaLionState::ballFlourish: applyBallActSample(ballAct_.step(dt)); break;
    }
    return {};
}

void SeaLionModel::stepStoolIdle(double dt) {
    personalityElapsed_ += dt;
    // The timer is reset and the next gap drawn before the beat is chosen, so a chooser that
    // returns none still waits out a full new gap.
    if (personalityElapsed_ < personalityGap_) return;
    personalityElapsed_ = 0;
    personalityGap_ = choosers_.nextPersonalityGap();
    const auto beat = choosers_.choosePersonalityBeat(userHeldBallNearby_);
    if (!beat) return;
    enter(*beat == SeaLionPersonalityBeat::watch ? SeaLionState::stoolWatch : SeaLionState::stoolBlink);
}

void SeaLionModel::applyBallActSample(const SeaLionBallActSample& sample) {
    // Catches up on every cycle completed since the last report, logging one event per cycle even
    // when a single long step finished several.
    while (lastReportedBounceCycles_ < sample.completedBounceCycles) {
        SeaLionActivityLog::record(SeaLionActivityEvent::bounceCycleCompleted);
        ++lastReportedBounceCycles_;
    }
    const SeaLionState next = stateOf(sample.phase);
    if (next == state_) return;
    // The flourish is logged only on the step that enters ballFlourish, because an unchanged state
    // returns early above.
    if (next == SeaLionState::ballFlourish) SeaLionActivityLog::record(SeaLionActivityEvent::flourishPresented);
    enter(next);
}

// MARK: - Helpers

void SeaLionModel::enter(SeaLionState state) {
    state_ = state;
    stateElapsed_ = 0;
}

void SeaLionModel::backToStoolIdle() {
    enter(SeaLionState::stoolIdle);
    personalityElapsed_ = 0;
    personalityGap_ = choosers_.nextPersonalityGap();
}

void SeaLionModel::resetBallAct() {
    ballAct_.reset();
    lastReportedBounceCycles_ = 0;
}

}  // namespace glimmets

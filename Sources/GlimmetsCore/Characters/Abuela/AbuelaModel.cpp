/*
 * AbuelaModel runs a floor walker through idle, rest, wander, gesture, attention, grabbed, flying
 * and landing; step advances the current state once per tick and returns that tick's displacement.
 * Catch, reconcile and wind-up flags ride along with gesture and attention and are cleared on
 * grab, release and when those states end. An attention cooldown shrinks on every tick and blocks
 * a new attention until it reaches zero.
 */
#include "Characters/Abuela/AbuelaModel.h"

#include "Hosting/GlimmetHostTick.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

std::string_view AbuelaGrabbedExpressions::resourceStem(AbuelaGrabbedExpression expression) {
    switch (expression) {
    case AbuelaGrabbedExpression::standard: return "abuela-grabbed";
    case AbuelaGrabbedExpression::deadpan: return "abuela-grabbed-deadpan-1";
    case AbuelaGrabbedExpression::intensity: return "abuela-grabbed-expression-intensity-3";
    }
    // Reached only for a value outside the three enumerators.
    return "abuela-grabbed";
}

AbuelaGrabbedExpression AbuelaGrabbedExpressions::pick(double randomUnit) {
    // Written as !(>= 0) so NaN, like a negative unit, falls back to standard.
    if (!(randomUnit >= 0)) return AbuelaGrabbedExpression::standard;
    // Three equal bands: 0.5 gives floor(1.5) = 1, the second of allCases; a unit of 1.0 or more
    // is clamped to index 2.
    const double index = std::min(std::floor(randomUnit * 3), 2.0);
    return allCases[static_cast<std::size_t>(index)];
}

AbuelaModel::AbuelaModel(const AbuelaTuning& tuning, FacingChooser chooseFacing, IntervalSource randomBlinkInterval,
                         UnitRandom randomUnit)
    : GlimmetRoamingFloorWalkerModel({}, tuning.ambientBlink, std::move(chooseFacing), std::move(randomBlinkInterval),
                                     std::move(randomUnit)),
      tuning_(tuning) {}

void AbuelaModel::clearPresentationFlags() {
    isCatchPresentation_ = false;
    isReconcilePresentation_ = false;
    isWindUpPresentation_ = false;
}

void AbuelaModel::grab() {
    groundRoaming_.clearTarget();
    // Dropped again, she may wind up at once.
    attentionCooldownRemaining_ = 0;
    clearPresentationFlags();
    grabbedExpression_ = AbuelaGrabbedExpressions::pick(randomUnit_());
    enter(AbuelaState::grabbed);
    velocity_ = {};
}

void AbuelaModel::release(DesktopPoint velocity) {
    clearPresentationFlags();
    velocity_ = motion::finiteOrZero(velocity);
    enter(AbuelaState::flying);
}

DesktopPoint AbuelaModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // A zero, negative or NaN step moves nothing and advances no timer, blink or cooldown.
    if (!(dt > 0)) return {};
    attentionCooldownRemaining_ = std::max(0.0, attentionCooldownRemaining_ - dt);
    // Blinks advance only in states ordered at or before gesture in AbuelaState;
    // beginAttentionFamily uses the same cut.
    stepBlink(dt, state_ <= AbuelaState::gesture);

    switch (state_) {
    case AbuelaState::idle: advanceIdle(dt); return {};
    case AbuelaState::rest:
        if (timerReached(dt, tuning_.restDuration)) returnToIdle();
        return {};
    case AbuelaState::wander:
        // With stand-still on, a wander ends at once without moving.
        if (standStill_) {
            returnToIdle();
            return {};
        }
        return wanderMovement(dt);
    case AbuelaState::gesture:
        // A finished gesture clears catch and reconcile but leaves wind-up, which only the end of
        // attention clears.
        if (timerReached(dt, tuning_.gestureDuration)) {
            isCatchPresentation_ = false;
            isReconcilePresentation_ = false;
            returnToIdle();
        }
        return {};
    case AbuelaState::attention:
        if (timerReached(dt, tuning_.attentionDuration)) {
            isWindUpPresentation_ = false;
            // The cooldown starts only when attention runs its full time; grab resets it to zero.
            attentionCooldownRemaining_ = tuning_.attentionCooldown;
            returnToIdle();
        }
        return {};
    case AbuelaState::grabbed: return {};
    case AbuelaState::flying: return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case AbuelaState::landing:
        if (timerReached(dt, tuning_.landingDuration)) returnToIdle();
        return {};
    }
    return {};
}

// Durations count from the last enter, which zeroes the elapsed time: with a rest of 2 and ticks
// of 0.5 the fourth tick ends it.
bool AbuelaModel::timerReached(double dt, double duration) {
    stateElapsed_ += dt;
    return stateElapsed_ >= duration;
}

void AbuelaModel::enter(AbuelaState next) {
    state_ = next;
    stateElapsed_ = 0;
    groundRoaming_.clearTarget();
}

void AbuelaModel::advanceIdle(double dt) {
    if (standStill_) return;
    // Stand-still also freezes the idle timer, so no wander, rest or gesture starts.
    if (!timerReached(dt, tuning_.idleDuration)) return;
    const double u = randomUnit_();
    // One roll per idle period: below 0.4 wanders (40%), below 0.7 rests (30%), otherwise gestures
    // (30%).
    if (u < 0.4) {
        enter(AbuelaState::wander);
        startWaypointWalk();
    } else if (u < 0.7) {
        enter(AbuelaState::rest);
    } else {
        // An idle gesture leaves the flags alone: outside the sandal gag they are all off.
        enter(AbuelaState::gesture);
    }
}

DesktopPoint AbuelaModel::wanderMovement(double dt) {
    const auto walked = walkTowardWaypointWithin(stateElapsed_, tuning_.wanderDuration, tuning_.walkSpeed, dt);
    // The walk ends when the walker reports it ended, including once wanderDuration elapses.
    if (walked.ended) returnToIdle();
    return walked.displacement;
}

GlimmetActivityClass AbuelaModel::simulationActivityClass() const {
    switch (state_) {
    case AbuelaState::idle:
    case AbuelaState::rest: return GlimmetActivityClass::idle;
    case AbuelaState::gesture: return GlimmetActivityClass::active;
    default: return GlimmetActivityClass::realtime;
    }
}

// Setting the current value does nothing; turning stand-still on ends a wander and zeroes
// velocity, turning it off changes nothing else.
void AbuelaModel::setStandStillEnabled(bool enabled) {
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (!enabled) return;
    if (state_ == AbuelaState::wander) returnToIdle();
    velocity_ = {};
}

bool AbuelaModel::beginGestureFamily(bool isCatch, bool isReconcile) {
    // Refused while held, flying or landing; otherwise a gesture interrupts any state, attention
    // included, and restarts the timer.
    if (state_ == AbuelaState::grabbed || state_ == AbuelaState::flying || state_ == AbuelaState::landing) return false;
    isCatchPresentation_ = isCatch;
    isReconcilePresentation_ = isReconcile;
    isWindUpPresentation_ = false;
    enter(AbuelaState::gesture);
    return true;
}

bool AbuelaModel::beginAttentionFamily(double horizontalDirection, bool isWindUp) {
    // A wind-up clears catch and reconcile; a plain attention leaves them as they were.
    if (state_ > AbuelaState::gesture || attentionCooldownRemaining_ > 0) return false;
    if (isWindUp) {
        isWindUpPresentation_ = true;
        isCatchPresentation_ = false;
        isReconcilePresentation_ = false;
    } else {
        isWindUpPresentation_ = false;
    }
    faceToward(horizontalDirection);
    enter(AbuelaState::attention);
    return true;
}

}  // namespace glimmets

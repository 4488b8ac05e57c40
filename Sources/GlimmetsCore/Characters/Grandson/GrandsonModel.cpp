/*
 * The Grandson's state machine on top of the roaming floor-walker base. step() clamps dt, advances
 * the step counter, both cooldowns and the ambient blink, then dispatches on state. Timed states
 * use timerReached(), and most then return to idle through enter(), which also clears the roaming
 * target. A mischief attempt gets a fresh occurrence ID when checkNoticed begins and is written to
 * the harmless-mischief log when that beat ends, unless a grab, pleased, surprised or sandal hit
 * drops the ID first. Each public begin call answers whether it was taken.
 */
#include "Characters/Grandson/GrandsonModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "World/HarmlessMischiefLog.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

// Any value other than scorpion maps to the prone stem.
std::string_view GrandsonSandalHitExpressions::resourceStem(GrandsonSandalHitExpression expression) {
    return expression == GrandsonSandalHitExpression::scorpion ? "grandson-sandal-hit-scorpion"
                                                               : "grandson-sandal-hit-prone";
}

// Doubled and truncated: 0.3 → 0 gives scorpion, 0.7 → 1 gives prone. Negative draws also give
// scorpion.
GrandsonSandalHitExpression GrandsonSandalHitExpressions::pick(double randomUnit) {
    return std::min(static_cast<int>(randomUnit * 2), 1) <= 0 ? GrandsonSandalHitExpression::scorpion
                                                              : GrandsonSandalHitExpression::prone;
}

GrandsonTuning GrandsonTuning::clamped() const {
    GrandsonTuning copy = *this;
    // Non-finite values become 0 before the clamp, so +∞ gives 0, not 1. The other fields are
    // copied unchanged.
    copy.mischiefEnterChance = std::clamp(std::isfinite(mischiefEnterChance) ? mischiefEnterChance : 0.0, 0.0, 1.0);
    return copy;
}

GrandsonModel::GrandsonModel(Uuid instanceID, const GrandsonTuning& tuning, FacingChooser chooseFacing,
                             IntervalSource randomBlinkInterval, UnitRandom randomUnit)
    : GlimmetRoamingFloorWalkerModel({}, tuning.ambientBlink, std::move(chooseFacing), std::move(randomBlinkInterval),
                                     std::move(randomUnit)),
      instanceID_(instanceID),
      tuning_(tuning.clamped()) {}

// Drops an open mischief attempt unrecorded and clears the attention cooldown. The check-noticed
// cooldown is kept.
void GrandsonModel::grab() {
    groundRoaming_.clearTarget();
    attentionCooldownRemaining_ = 0;
    pendingMischiefOccurrenceID_.reset();
    sandalHitExpression_.reset();
    state_ = GrandsonState::grabbed;
    stateElapsed_ = 0;
    velocity_ = {};
}

// Sets flying directly rather than through enter(), but clears the waypoint and restarts the clock
// the same way.
void GrandsonModel::release(DesktopPoint velocity) {
    groundRoaming_.clearTarget();
    sandalHitExpression_.reset();
    velocity_ = motion::finiteOrZero(velocity);
    state_ = GrandsonState::flying;
    stateElapsed_ = 0;
}

DesktopPoint GrandsonModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // The negated test also rejects a NaN step.
    if (!(dt > 0)) return {};
    // Counts only positive steps; the mischief record is stamped with it.
    ++semanticTick_;
    // The cooldowns run down in every state, held and airborne included, and stop at 0.
    attentionCooldownRemaining_ = std::max(0.0, attentionCooldownRemaining_ - dt);
    checkNoticedCooldownRemaining_ = std::max(0.0, checkNoticedCooldownRemaining_ - dt);
    stepBlink(dt, isGroundedCalm(state_));

    switch (state_) {
    case GrandsonState::idle: advanceIdle(dt); return {};
    case GrandsonState::rest:
        if (timerReached(dt, tuning_.restDuration)) returnToIdle();
        return {};
    case GrandsonState::pleased:
        if (timerReached(dt, tuning_.pleasedDuration)) returnToIdle();
        return {};
    case GrandsonState::landing:
        if (timerReached(dt, tuning_.landingDuration)) returnToIdle();
        return {};
    case GrandsonState::wander:
        if (standStill_) {
            returnToIdle();
            return {};
        }
        return wanderMovement(dt);
    case GrandsonState::observe:
        if (timerReached(dt, tuning_.observeDuration)) afterObserveOrPlay();
        return {};
    case GrandsonState::play:
        if (timerReached(dt, tuning_.playDuration)) afterObserveOrPlay();
        return {};
    case GrandsonState::checkNoticed: {
        // One draw on every step of the beat; the last one decides how it ends.
        const double u = randomUnit_();
        if (timerReached(dt, tuning_.checkNoticedDuration)) {
            completeMischiefAttempt();
            // The attempt is recorded before the outcome is entered. A last draw of 0.65 pleases
            // him; 0.8 surprises him.
            enter(u < 0.7 ? GrandsonState::pleased : GrandsonState::surprised);
        }
        return {};
    }
    case GrandsonState::surprised:
        // A plain surprise lasts surprisedDuration. A sandal hit holds scorpion for its own
        // duration, then restarts the clock for prone; any overshoot is dropped. It leaves to idle
        // only after prone ends.
        stateElapsed_ += dt;
        if (!sandalHitExpression_) {
            if (stateElapsed_ >= tuning_.surprisedDuration) returnToIdle();
        } else if (*sandalHitExpression_ == GrandsonSandalHitExpression::scorpion) {
            if (stateElapsed_ >= tuning_.sandalHitScorpionDuration) {
                sandalHitExpression_ = GrandsonSandalHitExpression::prone;
                stateElapsed_ = 0;
            }
        } else if (stateElapsed_ >= tuning_.sandalHitProneDuration) {
            sandalHitExpression_.reset();
            returnToIdle();
        }
        return {};
    case GrandsonState::attention:
        if (timerReached(dt, tuning_.attentionDuration)) {
            // The cooldown starts only when attention runs its full length, not when a grab or
            // another beat interrupts it.
            attentionCooldownRemaining_ = tuning_.attentionCooldown;
            returnToIdle();
        }
        return {};
    case GrandsonState::grabbed: return {};
    case GrandsonState::flying: return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    }
    return {};
}

// Takes the step first, so a step that reaches the duration already counts as done.
bool GrandsonModel::timerReached(double dt, double duration) {
    stateElapsed_ += dt;
    return stateElapsed_ >= duration;
}

void GrandsonModel::enter(GrandsonState next) {
    state_ = next;
    stateElapsed_ = 0;
    groundRoaming_.clearTarget();
}

void GrandsonModel::returnToIdle() { enter(GrandsonState::idle); }

// Stand-still freezes the idle clock. After idleDuration one draw decides: below 0.3 wander (30
// %), below 0.5 rest (20 %), below 0.75 observe (25 %), else play (25 %).
void GrandsonModel::advanceIdle(double dt) {
    if (standStill_) return;
    if (!timerReached(dt, tuning_.idleDuration)) return;
    const double u = randomUnit_();
    if (u < 0.3) {
        state_ = GrandsonState::wander;
        stateElapsed_ = 0;
        startWaypointWalk();
    } else {
        enter(u < 0.5 ? GrandsonState::rest : u < 0.75 ? GrandsonState::observe : GrandsonState::play);
    }
}

void GrandsonModel::afterObserveOrPlay() {
    // The && order means a random draw is taken only when autonomous offers are on and the
    // cooldown is over. Then a draw of 0.1 against the default 0.18 starts an attempt.
    if (autonomousRareLifeOffersEnabled_ && checkNoticedCooldownRemaining_ <= 0 &&
        randomUnit_() < tuning_.mischiefEnterChance) {
        beginMischiefAttempt();
        return;
    }
    returnToIdle();
}

void GrandsonModel::beginMischiefAttempt() {
    pendingMischiefOccurrenceID_ = Uuid::random();
    enter(GrandsonState::checkNoticed);
}

// The cooldown starts even when no ID is pending; without one, nothing is logged.
void GrandsonModel::completeMischiefAttempt() {
    checkNoticedCooldownRemaining_ = tuning_.checkNoticedCooldown;
    if (!pendingMischiefOccurrenceID_) return;
    const Uuid occurrenceID = *pendingMischiefOccurrenceID_;
    pendingMischiefOccurrenceID_.reset();
    HarmlessMischiefLog::record({.occurrenceID = occurrenceID,
                                 .actorInstanceID = instanceID_,
                                 .category = HarmlessMischiefCategory::checkIfNoticed,
                                 .semanticTick = semanticTick_,
                                 .context = HarmlessMischiefBoundedContext{std::string(checkNoticedTag)}});
}

DesktopPoint GrandsonModel::wanderMovement(double dt) {
    // The walk ends on arrival or at wanderDuration, whichever ends it first in the base, and he
    // then returns to idle.
    const auto walked = walkTowardWaypointWithin(stateElapsed_, tuning_.wanderDuration, tuning_.walkSpeed, dt);
    if (walked.ended) returnToIdle();
    return walked.displacement;
}

// Wander, every beat, held, airborne and landing count as realtime.
GlimmetActivityClass GrandsonModel::simulationActivityClass() const {
    switch (state_) {
    case GrandsonState::idle:
    case GrandsonState::rest: return GlimmetActivityClass::idle;
    case GrandsonState::observe:
    case GrandsonState::play: return GlimmetActivityClass::active;
    default: return GlimmetActivityClass::realtime;
    }
}

void GrandsonModel::setStandStillEnabled(bool enabled) {
    // Setting the current value again does nothing. Turning it off only clears the flag.
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (!enabled) return;
    if (state_ == GrandsonState::wander) returnToIdle();
    velocity_ = {};
}

bool GrandsonModel::canOfferCheckNoticed() const {
    return isGroundedCalm(state_) && checkNoticedCooldownRemaining_ <= 0;
}

// Unlike the autonomous path, this ignores autonomousRareLifeOffersEnabled_. The caller is still
// bound by calm and by the cooldown.
bool GrandsonModel::beginCheckNoticed() {
    if (!canOfferCheckNoticed()) return false;
    groundRoaming_.clearTarget();
    beginMischiefAttempt();
    return true;
}

bool GrandsonModel::beginAttention(double horizontalDirection) {
    if (!isGroundedCalm(state_) || attentionCooldownRemaining_ > 0) return false;
    faceToward(horizontalDirection);
    enter(GrandsonState::attention);
    return true;
}

bool GrandsonModel::refusesBeat() const {
    return state_ == GrandsonState::grabbed || state_ == GrandsonState::flying || state_ == GrandsonState::landing;
}

bool GrandsonModel::beginPleased() {
    // Also interrupts checkNoticed, dropping its ID unrecorded and without starting the
    // check-noticed cooldown.
    if (refusesBeat() || sandalHitExpression_) return false;
    pendingMischiefOccurrenceID_.reset();
    enter(GrandsonState::pleased);
    return true;
}

bool GrandsonModel::beginSurprised() {
    if (refusesBeat() || sandalHitExpression_) return false;
    pendingMischiefOccurrenceID_.reset();
    enter(GrandsonState::surprised);
    return true;
}

// Unlike pleased and surprised, it is taken during an earlier sandal hit and restarts the scorpion
// pose. The impulse is ignored.
bool GrandsonModel::beginSandalHit(DesktopPoint) {
    if (refusesBeat()) return false;
    pendingMischiefOccurrenceID_.reset();
    sandalHitExpression_ = GrandsonSandalHitExpression::scorpion;
    enter(GrandsonState::surprised);
    return true;
}

}  // namespace glimmets

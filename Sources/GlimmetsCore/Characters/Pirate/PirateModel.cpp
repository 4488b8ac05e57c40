/*
 * Runs the Pirate's behaviour as a state machine on top of the roaming floor-walker base. step()
 * advances the current state each tick and returns that tick's displacement. The grab, release,
 * click and pair entry points switch states through enter(), which resets both timers and the
 * ground target. A single pair-lock flag stops the idle, map, swagger and timed-state clocks until
 * endPairInteraction or a grab clears it. The grabbed, flying and landing states count as busy,
 * and every pair call is ignored during them.
 */
#include "Characters/Pirate/PirateModel.h"

#include "Hosting/GlimmetHostTick.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

// Flight is set up without an impulse. The blink tuning and the three random sources go to the
// base unchanged.
PirateModel::PirateModel(const PirateTuning& tuning, FacingChooser chooseFacing, IntervalSource randomBlinkInterval,
                         UnitRandom randomUnit)
    : GlimmetRoamingFloorWalkerModel({.flightTakesImpulse = false}, tuning.ambientBlink, std::move(chooseFacing),
                                     std::move(randomBlinkInterval), std::move(randomUnit)),
      tuning_(tuning) {}

bool PirateModel::isBusy() const {
    return state_ == PirateState::grabbed || state_ == PirateState::flying || state_ == PirateState::landing;
}

// Frames advance every walkFrameDuration and wrap at five. At 0.5 s, 0.5 / 0.14 = 3.57 gives frame
// 3; at 0.7 s the count reaches 5 and wraps to 0. A zero or NaN duration yields 0 rather than a
// division.
int PirateModel::walkFrame() const {
    if (state_ != PirateState::swagger || standStill_ || !(tuning_.walkFrameDuration > 0)) return 0;
    return static_cast<int>(walkElapsed_ / tuning_.walkFrameDuration) % PirateTuning::walkFrameCount;
}

bool PirateModel::wantsGroundMotion() const {
    return (state_ == PirateState::swagger || state_ == PirateState::chasing) && !standStill_;
}

// Every state change except the swagger goes through here, so each new state starts with zeroed
// timers and no ground target.
void PirateModel::enter(PirateState next) {
    state_ = next;
    stateElapsed_ = 0;
    walkElapsed_ = 0;
    groundRoaming_.clearTarget();
}

// A grab cancels any pair act, so the Pirate is free again once he lands.
void PirateModel::grab() {
    pairInteractionLocked_ = false;
    enter(PirateState::grabbed);
    velocity_ = {};
}

void PirateModel::release(DesktopPoint velocity) {
    pairInteractionLocked_ = false;
    // A non-finite throw velocity becomes zero, so the flight cannot start with NaN.
    velocity_ = motion::finiteOrZero(velocity);
    enter(PirateState::flying);
}

// A zero, negative or NaN dt (the !(dt > 0) test catches NaN) returns no motion and advances
// nothing. Blinking runs only in the three solo routine states.
DesktopPoint PirateModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (!(dt > 0)) return {};
    stepBlink(dt, state_ == PirateState::idle || state_ == PirateState::studyingMap || state_ == PirateState::swagger);

    switch (state_) {
    case PirateState::idle:
        // Stand Still or the pair lock freezes the idle clock, so the routine resumes where it
        // stopped.
        if (standStill_ || pairInteractionLocked_) return {};
        stateElapsed_ += dt;
        if (stateElapsed_ >= tuning_.idleDuration) enter(PirateState::studyingMap);
        return {};
    case PirateState::studyingMap:
        if (standStill_ || pairInteractionLocked_) return {};
        stateElapsed_ += dt;
        if (stateElapsed_ >= tuning_.mapDuration) enterSwagger();
        return {};
    case PirateState::swagger:
        // Stand Still drops a swagger back to idle at the next step, even if setStandStillEnabled
        // did not.
        if (standStill_) {
            enter(PirateState::idle);
            return {};
        }
        walkElapsed_ += dt;
        return swaggerMovement(dt);
    case PirateState::flourish: timedAdvance(dt, tuning_.flourishDuration); return {};
    case PirateState::celebrating: timedAdvance(dt, tuning_.celebrationDuration); return {};
    case PirateState::frustrated: timedAdvance(dt, tuning_.frustrationDuration); return {};
    case PirateState::landing: timedAdvance(dt, tuning_.landingDuration); return {};
    case PirateState::chasing:
        if (standStill_) {
            pairInteractionLocked_ = false;
            enter(PirateState::idle);
            return {};
        }
        // A chase has no timer and moves at a fixed speed: 62 × 1 × 0.016 s gives 0.992 points to
        // the right. Only Stand Still, endPairInteraction or a grab ends it.
        return {tuning_.chaseSpeed * facing_ * dt, 0};
    case PirateState::flying: return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case PirateState::suspicious:
    case PirateState::hatStolen:
    case PirateState::mapStolen:
    case PirateState::swordTug:
    case PirateState::grabbed: return {};
    }
    return {};
}

void PirateModel::timedAdvance(double dt, double duration) {
    // A pair act holds every timer.
    if (pairInteractionLocked_) return;
    stateElapsed_ += dt;
    if (stateElapsed_ >= duration) enter(PirateState::idle);
}

// Unlike enter(), this keeps the ground target and starts a fresh waypoint walk in its place.
void PirateModel::enterSwagger() {
    state_ = PirateState::swagger;
    stateElapsed_ = 0;
    walkElapsed_ = 0;
    startWaypointWalk();
}

DesktopPoint PirateModel::swaggerMovement(double dt) {
    if (pairInteractionLocked_) return {};
    // The walk ends once the base reports it finished; the flourish then plays and returns to
    // idle.
    const auto walked = walkTowardWaypointWithin(stateElapsed_, tuning_.swaggerDuration, tuning_.walkSpeed, dt);
    if (walked.ended) enter(PirateState::flourish);
    return walked.displacement;
}

// Only a chase flips the facing at a wall. A swagger hands the turn to the waypoint walk, and
// every other state ignores the wall.
void PirateModel::turnAtWall() {
    if (state_ == PirateState::chasing) facing_ = -facing_;
    if (state_ == PirateState::swagger) turnBackOnWaypointWalk();
}

GlimmetActivityClass PirateModel::simulationActivityClass() const {
    switch (state_) {
    case PirateState::idle: return GlimmetActivityClass::idle;
    case PirateState::studyingMap:
    case PirateState::swagger:
    case PirateState::flourish:
    case PirateState::celebrating:
    case PirateState::frustrated: return GlimmetActivityClass::active;
    // The pair reactions, chasing, suspicious, grabbed, flying and landing all fall here as
    // realtime.
    default: return GlimmetActivityClass::realtime;
    }
}

void PirateModel::setStandStillEnabled(bool enabled) {
    // Setting the current value again is a no-op, so velocity stays as it is.
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (enabled && (state_ == PirateState::swagger || state_ == PirateState::chasing)) {
        pairInteractionLocked_ = false;
        enter(PirateState::idle);
    }
    // Any real change clears the velocity, whether or not the state changed.
    velocity_ = {};
}

bool PirateModel::beginClickFlourish() {
    const bool free = state_ == PirateState::idle || state_ == PirateState::studyingMap || state_ == PirateState::swagger;
    if (!free || pairInteractionLocked_) return false;
    enter(PirateState::flourish);
    return true;
}

// The lock is set before enter(), so timedAdvance holds the new state from its first tick.
void PirateModel::enterPairState(PirateState next, double horizontalDirection) {
    if (isBusy()) return;
    pairInteractionLocked_ = true;
    faceToward(horizontalDirection);
    enter(next);
}

void PirateModel::beginHatTheftReaction(double horizontalDirection) {
    enterPairState(PirateState::hatStolen, horizontalDirection);
}
void PirateModel::beginMapTheftReaction(double horizontalDirection) {
    enterPairState(PirateState::mapStolen, horizontalDirection);
}
void PirateModel::beginSwordTug(double horizontalDirection) { enterPairState(PirateState::swordTug, horizontalDirection); }

void PirateModel::beginChase(double horizontalDirection) {
    if (isBusy()) return;
    standStill_ = false;
    pairInteractionLocked_ = true;
    groundRoaming_.clearTarget();
    faceToward(horizontalDirection);
    // If he is already chasing, the timers are kept and only the facing and target change.
    if (state_ != PirateState::chasing) enter(PirateState::chasing);
}

// Once the lock is released, the celebrating or frustrated timer runs and timedAdvance returns him
// to idle.
void PirateModel::endPairInteraction(bool success) {
    if (isBusy()) return;
    pairInteractionLocked_ = false;
    enter(success ? PirateState::celebrating : PirateState::frustrated);
}

}  // namespace glimmets

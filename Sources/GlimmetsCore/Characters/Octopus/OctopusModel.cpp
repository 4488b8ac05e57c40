/*
 * Drives the Octopus as a state machine over OctopusState on the roaming floor-walker base. step
 * advances the timed idle, curious and scoot cycle and returns each tick's displacement, while
 * grab, release and landing move it through the held, flying and landing states. The pair
 * operations, called from outside, set a lock that freezes the timed beats and the scoot until
 * endPairInteraction, grab or release clears it. Fleeing is a separate flag that can slide it
 * along in a gag pose. Stand Still stops both the scoot and the flee.
 */
#include "Characters/Octopus/OctopusModel.h"

#include "Hosting/GlimmetHostTick.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

OctopusModel::OctopusModel(const OctopusTuning& tuning, FacingChooser chooseFacing, IntervalSource randomBlinkInterval,
                           UnitRandom randomUnit)
    : GlimmetRoamingFloorWalkerModel({.wallBounce = 0.25, .flightTakesImpulse = false}, tuning.ambientBlink,
                                     std::move(chooseFacing), std::move(randomBlinkInterval), std::move(randomUnit)),
      tuning_(tuning) {}

bool OctopusModel::isBusy() const {
    return state_ == OctopusState::grabbed || state_ == OctopusState::flying || state_ == OctopusState::landing;
}

bool OctopusModel::wantsGroundMotion() const {
    // Fleeing asks for ground motion in any state, not only in scoot; Stand Still vetoes both.
    return (state_ == OctopusState::scoot || isFleeing_) && !standStill_;
}

void OctopusModel::grab() {
    // Grabbing ends any gag at once: the lock and the flee are dropped along with the roaming
    // target.
    pairInteractionLocked_ = false;
    isFleeing_ = false;
    groundRoaming_.clearTarget();
    state_ = OctopusState::grabbed;
    stateElapsed_ = 0;
    velocity_ = {};
}

void OctopusModel::release(DesktopPoint velocity) {
    pairInteractionLocked_ = false;
    isFleeing_ = false;
    groundRoaming_.clearTarget();
    velocity_ = motion::finiteOrZero(velocity);
    state_ = OctopusState::flying;
    stateElapsed_ = 0;
}

DesktopPoint OctopusModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // A tick that the host clamp leaves at zero, negative or NaN moves nothing and advances
    // neither a timer nor the blink.
    if (!(dt > 0)) return {};
    stepBlink(dt, state_ == OctopusState::idle || state_ == OctopusState::curious);

    switch (state_) {
    case OctopusState::idle:
        if (!standStill_) timedAdvance(dt, tuning_.idleDuration, OctopusState::curious);
        return {};
    case OctopusState::curious:
        if (!standStill_) timedAdvance(dt, tuning_.curiousDuration, OctopusState::scoot);
        return {};
    case OctopusState::scoot:
        if (standStill_) {
            enter(OctopusState::idle);
            return {};
        }
        return scootMovement(dt);
    case OctopusState::wearingHat:
    case OctopusState::holdingMap:
    case OctopusState::teasing:
        // Fleeing keeps the gag pose and slides it along its facing at fleeSpeed. With the default
        // 52, a 1/60 s tick and a facing of −1, that is about −0.87 points in x.
        if (isFleeing_) return {tuning_.fleeSpeed * facing_ * dt, 0};
        return {};
    case OctopusState::startled: timedAdvance(dt, tuning_.startledDuration, OctopusState::idle); return {};
    case OctopusState::landing: timedAdvance(dt, tuning_.landingDuration, OctopusState::idle); return {};
    case OctopusState::flying: return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case OctopusState::tentacleReach:
    case OctopusState::swordTug:
    case OctopusState::grabbed: return {};
    }
    return {};
}

void OctopusModel::enter(OctopusState next) {
    state_ = next;
    stateElapsed_ = 0;
    groundRoaming_.clearTarget();
}

void OctopusModel::timedAdvance(double dt, double duration, OctopusState next) {
    // A gag holds every timer.
    if (pairInteractionLocked_) return;
    // With idleDuration 2.4, idle turns curious on the first tick at which the summed dt reaches
    // 2.4. Any overshoot is dropped because stateElapsed_ restarts at 0.
    stateElapsed_ += dt;
    if (stateElapsed_ < duration) return;
    if (next == OctopusState::scoot && standStill_) next = OctopusState::idle;
    state_ = next;
    stateElapsed_ = 0;
    if (next == OctopusState::scoot) {
        startWaypointWalk();
    } else {
        groundRoaming_.clearTarget();
    }
}

DesktopPoint OctopusModel::scootMovement(double dt) {
    if (pairInteractionLocked_) return {};
    const auto walked = walkTowardWaypointWithin(stateElapsed_, tuning_.scootDuration, tuning_.scootSpeed, dt);
    if (walked.ended) enter(OctopusState::idle);
    return walked.displacement;
}

void OctopusModel::turnAtWall() {
    // Only a scoot and a fleeing gag pose react to the wall. The scoot turns back on its waypoint
    // walk; a flee reverses its facing and keeps going. Every other state ignores the wall.
    switch (state_) {
    case OctopusState::scoot: turnBackOnWaypointWalk(); break;
    case OctopusState::wearingHat:
    case OctopusState::holdingMap:
    case OctopusState::teasing:
        if (isFleeing_) facing_ = -facing_;
        break;
    default: break;
    }
}

GlimmetActivityClass OctopusModel::simulationActivityClass() const {
    switch (state_) {
    case OctopusState::idle: return GlimmetActivityClass::idle;
    case OctopusState::curious:
    case OctopusState::wearingHat:
    case OctopusState::holdingMap: return GlimmetActivityClass::active;
    default: return GlimmetActivityClass::realtime;
    }
}

void OctopusModel::setStandStillEnabled(bool enabled) {
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (!enabled) return;
    if (state_ == OctopusState::scoot || isFleeing_) {
        isFleeing_ = false;
        groundRoaming_.clearTarget();
        if (state_ == OctopusState::scoot) enter(OctopusState::idle);
    }
    velocity_ = {};
}

void OctopusModel::enterPairState(OctopusState next, double horizontalDirection) {
    if (isBusy()) return;
    // The lock makes timedAdvance and scootMovement return early until endPairInteraction, grab or
    // release clears it.
    pairInteractionLocked_ = true;
    groundRoaming_.clearTarget();
    faceToward(horizontalDirection);
    state_ = next;
    stateElapsed_ = 0;
}

void OctopusModel::beginTentacleReach(double horizontalDirection) {
    enterPairState(OctopusState::tentacleReach, horizontalDirection);
}
void OctopusModel::stealHat(double horizontalDirection) { enterPairState(OctopusState::wearingHat, horizontalDirection); }
void OctopusModel::stealMap(double horizontalDirection) { enterPairState(OctopusState::holdingMap, horizontalDirection); }
void OctopusModel::tease(double horizontalDirection) { enterPairState(OctopusState::teasing, horizontalDirection); }
void OctopusModel::beginSwordTug(double horizontalDirection) {
    enterPairState(OctopusState::swordTug, horizontalDirection);
}

void OctopusModel::beginFlee(double horizontalDirection) {
    // A busy Octopus may still flee while a gag holds the lock; without the lock, being busy
    // refuses the flee.
    if (isBusy() && !pairInteractionLocked_) return;
    standStill_ = false;
    groundRoaming_.clearTarget();
    faceToward(horizontalDirection);
    isFleeing_ = true;
}

void OctopusModel::endPairInteraction(bool startled) {
    if (isBusy()) return;
    pairInteractionLocked_ = false;
    isFleeing_ = false;
    // The startled beat runs startledDuration, 0.8 s by default, and then timedAdvance returns it
    // to idle, now unlocked.
    enter(startled ? OctopusState::startled : OctopusState::idle);
}

}  // namespace glimmets

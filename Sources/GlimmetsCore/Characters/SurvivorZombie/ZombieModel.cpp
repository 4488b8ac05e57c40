/*
 * Runs one zombie's state machine on top of the shared body. step moves the current state forward
 * by its timer or its movement, and transition is the single place where the state changes,
 * clearing or keeping locks on the way. Coordinators call the begin/end operations to place the
 * zombie in pair poses, pack drifts, fights and the burial outcome. The target, pair, combat and
 * outcome locks, along with Stand Still, hold it aside: idle then starts nothing and walking gives
 * no movement. The tuning, fixed at construction, supplies every duration and speed.
 */
#include "Characters/SurvivorZombie/ZombieModel.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

// Only a rusher overrides fields, here nine of them. Any other profile keeps the ZombieTuning
// defaults.
ZombieTuning ZombieTuning::preset(ZombieProfile profile) {
    ZombieTuning tuning;
    if (profile == ZombieProfile::rusher) {
        tuning.shambleSpeed = 38;
        tuning.idleDuration = 1.3;
        tuning.shambleDuration = 5.2;
        tuning.alertDuration = 0.22;
        tuning.reachDuration = 0.34;
        tuning.staggerDuration = 0.68;
        tuning.recoverDuration = 0.72;
        tuning.maxStaggerSpeed = 420;
        tuning.staggerDragPerSecond = 0.16;
    }
    return tuning;
}

namespace {

using Z = ZombieState;

}  // namespace

ZombieModel::ZombieModel(ZombieProfile profile, std::optional<ZombieTuning> tuning, FacingChooser chooseShambleFacing,
                         UnitRandom randomUnit)
    : SurvivorZombieModelBase(std::move(chooseShambleFacing), std::move(randomUnit)),
      profile_(profile),
      tuning_(tuning.value_or(ZombieTuning::preset(profile))) {}

bool ZombieModel::isHeldAside() const {
    // While any of these holds, idleStep keeps its timer running but starts neither the solo beat
    // nor a roam.
    return targetLocked_ || body_.pairInteractionLocked || body_.combatInteractionLocked ||
           body_.outcomeInteractionLocked || body_.standStill;
}

bool ZombieModel::wantsGroundMotion() const {
    // Stand Still wins over a pack drift. A drift then asks for ground motion in any state, even
    // while held aside.
    if (body_.standStill) return false;
    if (packDriftFacing_) return true;
    return (state_ == Z::shamble || state_ == Z::burstRun) && !isHeldAside();
}

void ZombieModel::transition(ZombieState target, bool preserveTargetLock) {
    // Stand Still turns any request to walk into idle, so every path into walking goes through
    // this check.
    if (body_.standStill && (target == Z::shamble || target == Z::burstRun)) target = Z::idle;
    // A grab, flight or stagger without preserveTargetLock drops the target, solo, pair and combat
    // locks and the drift. The outcome lock is kept, so a defeated zombie stays in its outcome.
    if (!preserveTargetLock && isOneOf(target, {Z::grabbed, Z::flying, Z::staggered})) {
        targetLocked_ = false;
        body_.soloAmbientPending = false;
        body_.pairInteractionLocked = false;
        body_.combatInteractionLocked = false;
        packDriftFacing_.reset();
    } else if (target == Z::idle) {
        // Back to idle from a pose ends the pair or fight that held it.
        if (body_.pairInteractionLocked && isPairAmbient(state_)) {
            body_.pairInteractionLocked = false;
            packDriftFacing_.reset();
        }
        if (body_.combatInteractionLocked && isCombatAmbient(state_)) body_.combatInteractionLocked = false;
    }
    state_ = target;
    body_.stateElapsed = 0;
    // Every shamble starts without a target lock and with a new waypoint or a random side. The
    // drift branch of shambleStep ignores that waypoint.
    if (target == Z::shamble) {
        targetLocked_ = false;
        body_.chooseRoamFacing();
    }
}

void ZombieModel::grab() {
    // dropEveryLock also clears the outcome lock, which transition alone would keep. The velocity
    // is zeroed after the transition.
    dropEveryLock();
    packDriftFacing_.reset();
    transition(Z::grabbed);
    body_.velocity = {};
}

DesktopPoint ZombieModel::step(double deltaTime) {
    const double dt = SurvivorZombieBody::stepTime(deltaTime);
    // A zero step leaves every timer where it is.
    if (dt == 0) return {};
    const ZombieTuning& t = tuning_;
    switch (state_) {
    case Z::idle:
        // After an arrival, a shambler's solo beat is sway and any other profile's is twitch.
        // Otherwise the zombie shambles again once idleDuration has passed.
        return idleStep(dt, isHeldAside(), t.postRoamPause, t.idleDuration,
                        profile_ == ZombieProfile::shambler ? Z::sway : Z::twitch, Z::shamble);
    case Z::shamble: return shambleStep(dt);
    case Z::alert:
        // A locked-on zombie waits for its target.
        if (!targetLocked_) timed(dt, t.alertDuration, Z::recover);
        return {};
    // preserveTargetLock is true, so the lock carries into recover, which then goes back to alert.
    case Z::reach: timed(dt, t.reachDuration, Z::recover, true); return {};
    case Z::staggered: return staggerStep(dt);
    // A locked zombie returns to alert and keeps its lock, where the timer stays frozen until
    // endTargetFocus. An unlocked one shambles again.
    case Z::recover: timed(dt, t.recoverDuration, targetLocked_ ? Z::alert : Z::shamble, targetLocked_); return {};
    case Z::landing: timed(dt, t.recoverDuration, Z::shamble); return {};
    case Z::grabbed: return {};
    case Z::flying: return body_.fly(t.gravity, t.airDragPerSecond, SurvivorZombieBody::motionStep(dt));
    case Z::sway: timed(dt, t.swayDuration, Z::sniff); return {};
    case Z::sniff: timed(dt, t.sniffDuration, Z::idle); return {};
    case Z::stumble: timed(dt, t.stumbleDuration, Z::gettingUp); return {};
    case Z::gettingUp: timed(dt, t.gettingUpDuration, Z::idle); return {};
    // twitch, then crouch, then burstRun make a rusher-style sequence. sway and sniff, or stumble
    // and getting up, each lead back to idle.
    case Z::twitch: timed(dt, t.twitchDuration, Z::crouch); return {};
    case Z::crouch: timed(dt, t.crouchDuration, Z::burstRun); return {};
    case Z::burstRun: return burstStep(dt);
    case Z::shove:
    case Z::bumped:
    case Z::annoyed: {
        const double duration = state_ == Z::shove    ? t.shoveDuration
                                : state_ == Z::bumped ? t.bumpedDuration
                                                      : t.annoyedDuration;
        body_.stateElapsed += dt;
        // The pair lock holds the pose past its time.
        if (!body_.pairInteractionLocked && body_.stateElapsed >= duration) transition(Z::idle);
        return {};
    }
    case Z::combatReady:
    case Z::attack:
    case Z::hit:
    case Z::falling:
    case Z::buried:
    // Only the timer runs here; the encounter coordinator moves these states on through the begin
    // calls.
    case Z::rising: body_.stateElapsed += dt; return {};
    }
    return {};
}

DesktopPoint ZombieModel::shambleStep(double dt) {
    if (body_.standStill && !packDriftFacing_) {
        body_.groundRoaming.clearTarget();
        transition(Z::idle);
        return {};
    }
    // A drift moves along its sign at shambleSpeed, with no timer and past every lock. It ends
    // only through endPackDrift or a transition that drops it.
    if (packDriftFacing_) return {*packDriftFacing_ * tuning_.shambleSpeed * SurvivorZombieBody::motionStep(dt), 0};
    // A pair, combat or outcome lock freezes the walk. walk isn't called, so the straight walk's
    // timer doesn't move either.
    if (body_.pairInteractionLocked || body_.combatInteractionLocked || body_.outcomeInteractionLocked) return {};
    const SurvivorZombieBody::Walk walk = body_.walk(tuning_.shambleSpeed, dt, tuning_.shambleDuration);
    if (walk.arrived) {
        if (profile_ == ZombieProfile::shambler && body_.draw() < tuning_.stumbleChance) {
            transition(Z::stumble);
        } else {
            // Arriving without a stumble sets the solo beat for the next idle. Timing out sets
            // nothing, so that idle waits idleDuration and then roams again.
            body_.soloAmbientPending = true;
            transition(Z::idle);
        }
    } else if (walk.timedOut) {
        transition(Z::idle);
    }
    return walk.displacement;
}

DesktopPoint ZombieModel::staggerStep(double dt) {
    const double motion = SurvivorZombieBody::motionStep(dt);
    body_.stateElapsed += dt;
    // The move uses the speed from before this step's drag. With velocity.x = 420 and motion 0.05,
    // the zombie moves 21 and then keeps 0.84^0.05 of that speed.
    const DesktopPoint displacement{body_.velocity.x * motion, 0};
    body_.velocity.x *= std::pow(std::max(0.0, 1 - tuning_.staggerDragPerSecond), motion);
    if (body_.stateElapsed >= tuning_.staggerDuration) {
        body_.velocity = {};
        transition(Z::recover);
    }
    return displacement;
}

DesktopPoint ZombieModel::burstStep(double dt) {
    if (body_.standStill) {
        transition(Z::idle);
        return {};
    }
    body_.stateElapsed += dt;
    // The step that times out returns no movement.
    if (body_.stateElapsed >= tuning_.burstDuration) {
        transition(Z::idle);
        return {};
    }
    return {tuning_.burstSpeed * body_.facing * SurvivorZombieBody::motionStep(dt), 0};
}

void ZombieModel::hitHorizontalBoundary() {
    // Keeps 30% of the speed and reverses it: 200 becomes -60.
    if (state_ == Z::staggered || state_ == Z::flying) body_.velocity.x *= SurvivorZombieBody::sideBounce;
    if (state_ == Z::shamble || state_ == Z::burstRun) body_.turnAtSide();
}

GlimmetActivityClass ZombieModel::simulationActivityClass() const {
    if (state_ == Z::shamble || state_ == Z::burstRun) return GlimmetActivityClass::active;
    // Walking counts as active. Idle, solo and pair poses and burial count as idle. Everything
    // else, such as held, flying, combat, falling or rising, counts as realtime.
    if (state_ == Z::idle || isSoloAmbient(state_) || isPairAmbient(state_) || state_ == Z::buried) {
        return GlimmetActivityClass::idle;
    }
    return GlimmetActivityClass::realtime;
}

void ZombieModel::setStandStillEnabled(bool enabled) {
    // Setting the same value again changes nothing. Turning it off only clears the flag, and the
    // next roam waits for the idle timer.
    if (enabled == body_.standStill) return;
    body_.standStill = enabled;
    if (!enabled) return;
    if (state_ == Z::shamble || state_ == Z::burstRun) {
        packDriftFacing_.reset();
        body_.groundRoaming.clearTarget();
        transition(Z::idle);
    }
    // The velocity is zeroed in every state whenever Stand Still turns on, a flight included.
    body_.velocity = {};
}

void ZombieModel::beginPackDrift(double facing) {
    if (isOneOf(state_, {Z::staggered, Z::grabbed, Z::flying})) return;
    body_.standStill = false;
    body_.soloAmbientPending = false;
    // A direction of 0 counts as +1. Only idle starts shambling at once; in other states the drift
    // is stored, and shambleStep uses it once the zombie shambles.
    packDriftFacing_ = facing >= 0 ? 1.0 : -1.0;
    if (state_ == Z::idle) transition(Z::shamble);
}

void ZombieModel::endPackDrift() {
    packDriftFacing_.reset();
    // Ending a drift stops only a shamble; any other state runs on.
    if (state_ == Z::shamble) transition(Z::idle);
}

void ZombieModel::beginPairPose(ZombieState pose, double horizontalDirection, bool checksLocks) {
    if (isOneOf(state_, {Z::staggered, Z::grabbed, Z::flying})) return;
    // When checksLocks is false (only for bumped), just staggered, grabbed or flying refuse. That
    // lets a shove's partner be bumped out of any pose or lock.
    if (checksLocks && (isOneOf(state_, {Z::alert, Z::reach, Z::recover, Z::landing}) || isCombatAmbient(state_) ||
                        targetLocked_ || body_.pairInteractionLocked || body_.combatInteractionLocked)) {
        return;
    }
    body_.soloAmbientPending = false;
    // The pair lock keeps the pose past its duration in step, until endPairInteraction.
    body_.pairInteractionLocked = true;
    body_.turnToward(horizontalDirection);
    transition(pose);
}

void ZombieModel::endPairInteraction() {
    // Any other state goes to idle, whatever pose it was in.
    if (isOneOf(state_, {Z::staggered, Z::landing, Z::grabbed, Z::flying})) return;
    body_.pairInteractionLocked = false;
    packDriftFacing_.reset();
    transition(Z::idle);
}

void ZombieModel::beginCombatEncounter() {
    body_.soloAmbientPending = false;
    body_.pairInteractionLocked = false;
    packDriftFacing_.reset();
    body_.combatInteractionLocked = true;
    // Changes no state. The coordinator then sets poses through beginCombatReady, Attack and Hit,
    // which need this lock.
    targetLocked_ = true;
}

void ZombieModel::endCombatEncounter() {
    body_.combatInteractionLocked = false;
    targetLocked_ = false;
    body_.velocity = {};
    // Only target and combat states return to idle; others, such as a flight, continue.
    if (isCombatAmbient(state_) || isOneOf(state_, {Z::alert, Z::reach, Z::recover})) transition(Z::idle);
}

void ZombieModel::beginCombatPose(ZombieState pose, double horizontalDirection) {
    if (!body_.combatInteractionLocked) return;
    body_.turnToward(horizontalDirection);
    if (pose == Z::hit) body_.velocity = {};
    // preserveTargetLock keeps the target lock. A hit also stops any leftover slide.
    transition(pose, true);
}

void ZombieModel::beginCombatReady(double horizontalDirection) { beginCombatPose(Z::combatReady, horizontalDirection); }
void ZombieModel::beginCombatAttack(double horizontalDirection) { beginCombatPose(Z::attack, horizontalDirection); }
void ZombieModel::beginCombatHit(double horizontalDirection) { beginCombatPose(Z::hit, horizontalDirection); }

bool ZombieModel::focusOnTarget(double horizontalDirection) {
    if (isOneOf(state_, {Z::staggered, Z::grabbed, Z::flying})) return false;
    body_.soloAmbientPending = false;
    body_.pairInteractionLocked = false;
    packDriftFacing_.reset();
    body_.turnToward(horizontalDirection);
    // Inside a fight it only turns and reports success, leaving the state and target lock to the
    // combat calls.
    if (body_.combatInteractionLocked) return true;
    targetLocked_ = true;
    // Alert is entered only from states that aren't already part of the target sequence or a
    // fight. While locked, alert's timer stays frozen.
    if (!isOneOf(state_, {Z::alert, Z::reach, Z::recover, Z::landing}) && !isCombatAmbient(state_)) {
        transition(Z::alert, true);
    }
    return true;
}

bool ZombieModel::beginReach(double horizontalDirection) {
    if (isOneOf(state_, {Z::reach, Z::staggered, Z::recover, Z::landing, Z::grabbed, Z::flying})) return false;
    targetLocked_ = true;
    body_.turnToward(horizontalDirection);
    transition(Z::reach, true);
    return true;
}

void ZombieModel::endTargetFocus() {
    targetLocked_ = false;
    // recover then sees no target lock and goes back to shambling.
    if (state_ == Z::alert) transition(Z::recover);
}

bool ZombieModel::receiveImpact(DesktopPoint impulse) {
    if (state_ == Z::grabbed) return false;
    const DesktopPoint finite = motion::finiteOrZero(impulse);
    if (state_ == Z::flying) {
        // A flight takes the whole impulse. Any other state keeps only x, clamped: -600 with
        // maxStaggerSpeed 420 becomes -420.
        body_.velocity = finite;
        return true;
    }
    body_.velocity = {std::clamp(finite.x, -tuning_.maxStaggerSpeed, tuning_.maxStaggerSpeed), 0};
    targetLocked_ = false;
    // The staggered transition drops the pair and combat locks, but keeps an outcome lock.
    transition(Z::staggered);
    return true;
}

void ZombieModel::beginOutcomeDefeat() {
    if (state_ == Z::grabbed || state_ == Z::flying) return;
    body_.combatInteractionLocked = false;
    // The combat lock is swapped for the outcome lock, so beginBuried and beginRising are then
    // accepted.
    body_.outcomeInteractionLocked = true;
    body_.soloAmbientPending = false;
    body_.pairInteractionLocked = false;
    targetLocked_ = false;
    body_.velocity = {};
    transition(Z::falling);
}

void ZombieModel::beginBuried() {
    if (body_.outcomeInteractionLocked) transition(Z::buried);
}

void ZombieModel::beginRising() {
    if (body_.outcomeInteractionLocked) transition(Z::rising);
}

void ZombieModel::completeOutcomeRecovery() {
    // Not tied to any state or lock: the zombie always ends in idle without the outcome lock.
    body_.outcomeInteractionLocked = false;
    transition(Z::idle);
}

}  // namespace glimmets

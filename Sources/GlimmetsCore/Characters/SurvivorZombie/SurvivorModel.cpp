/*
 * Runs a survivor as a state machine over its base class's shared body_ state. step advances timed
 * states, walks on patrol, and holds paired and combat poses. Every state change goes through
 * transition, which restarts stateElapsed, swaps patrol for idle while standing still, and clears
 * interaction locks on grab or flight. The pair, combat, threat and outcome locks are set and
 * cleared by the encounter calls below. They hold the survivor aside from patrol and keep poses
 * past their time.
 */
#include "Characters/SurvivorZombie/SurvivorModel.h"

namespace glimmets {

// Any profile other than scrapper keeps the default tuning.
SurvivorTuning SurvivorTuning::preset(SurvivorProfile profile) {
    SurvivorTuning tuning;
    if (profile == SurvivorProfile::scrapper) {
        tuning.patrolSpeed = 42;
        tuning.idleDuration = 2.0;
        tuning.patrolDuration = 6.0;
        tuning.alertDuration = 0.35;
        tuning.strikeDuration = 0.34;
        tuning.recoverDuration = 0.52;
    }
    return tuning;
}

namespace {

using S = SurvivorState;

}  // namespace

SurvivorModel::SurvivorModel(SurvivorProfile profile, std::optional<SurvivorTuning> tuning,
                             FacingChooser choosePatrolFacing, UnitRandom randomUnit)
    : SurvivorZombieModelBase(std::move(choosePatrolFacing), std::move(randomUnit)),
      profile_(profile),
      tuning_(tuning.value_or(SurvivorTuning::preset(profile))) {}

bool SurvivorModel::isHeldAside() const {
    return threatLocked_ || body_.pairInteractionLocked || body_.combatInteractionLocked ||
           body_.outcomeInteractionLocked || body_.standStill;
}

bool SurvivorModel::wantsGroundMotion() const { return state_ == S::patrol && !isHeldAside(); }

void SurvivorModel::transition(SurvivorState target, bool preserveThreatLock) {
    // Stand Still turns every request to patrol into idle, so no path reaches patrol while it is
    // on.
    if (target == S::patrol && body_.standStill) target = S::idle;
    // Grab and flight drop the threat, pair and combat locks and any pending solo ambient, unless
    // the caller preserves them. The outcome lock is not touched here.
    if (!preserveThreatLock && (target == S::grabbed || target == S::flying)) {
        threatLocked_ = false;
        body_.soloAmbientPending = false;
        body_.pairInteractionLocked = false;
        body_.combatInteractionLocked = false;
    } else if (target == S::idle) {
        // Back to idle from a pose ends the pair or fight that held it.
        if (isPairAmbient(state_)) body_.pairInteractionLocked = false;
        // Leaving a pair or combat pose for idle releases only the lock belonging to that pose.
        if (isCombatAmbient(state_)) body_.combatInteractionLocked = false;
    }
    state_ = target;
    // The clock restarts even when the target equals the current state.
    body_.stateElapsed = 0;
    if (target == S::patrol) {
        threatLocked_ = false;
        // Entering patrol ends any threat focus and picks a new roam facing.
        body_.chooseRoamFacing();
    }
}

void SurvivorModel::grab() {
    dropEveryLock();
    transition(S::grabbed);
    body_.velocity = {};
}

DesktopPoint SurvivorModel::step(double deltaTime) {
    const double dt = SurvivorZombieBody::stepTime(deltaTime);
    if (dt == 0) return {};
    const SurvivorTuning& t = tuning_;
    switch (state_) {
    case S::idle:
        return idleStep(dt, isHeldAside(), t.postRoamPause, t.idleDuration,
                        profile_ == SurvivorProfile::scout ? S::lookout : S::batCheck, S::patrol);
    case S::patrol: return patrolStep(dt);
    // Alert leads on to combatReady while the threat lock holds, and otherwise to recover.
    case S::alert: timed(dt, t.alertDuration, threatLocked_ ? S::combatReady : S::recover, threatLocked_); return {};
    case S::strike: timed(dt, t.strikeDuration, S::recover, true); return {};
    // Recover goes back to alert while threat-locked, so alert and recover can cycle until the
    // lock ends.
    case S::recover: timed(dt, t.recoverDuration, threatLocked_ ? S::alert : S::patrol, threatLocked_); return {};
    // Landing reuses recoverDuration before patrol.
    case S::landing: timed(dt, t.recoverDuration, S::patrol); return {};
    case S::grabbed: return {};
    case S::flying: return body_.fly(t.gravity, t.airDragPerSecond, SurvivorZombieBody::motionStep(dt));
    // Scout chain: lookout, then crouchScan, then idle.
    case S::lookout: timed(dt, t.lookoutDuration, S::crouchScan); return {};
    case S::crouchScan: timed(dt, t.crouchScanDuration, S::idle); return {};
    // Other profiles' chain: batCheck, batTap, practiceSwing, batShoulder, then idle.
    case S::batCheck: timed(dt, t.batCheckDuration, S::batTap); return {};
    case S::batTap: timed(dt, t.batTapDuration, S::practiceSwing); return {};
    case S::practiceSwing: timed(dt, t.practiceSwingDuration, S::batShoulder); return {};
    case S::batShoulder: timed(dt, t.batShoulderDuration, S::idle); return {};
    case S::point:
    case S::ready:
    case S::relax:
    case S::wave:
    case S::nod:
    case S::backWatch: {
        // The pair lock holds the pose past its time.
        static constexpr auto durationOf = [](const SurvivorTuning& tuning, S pose) {
            switch (pose) {
            case S::point: return tuning.pointDuration;
            case S::ready: return tuning.readyDuration;
            case S::relax: return tuning.relaxDuration;
            case S::wave: return tuning.waveDuration;
            case S::nod: return tuning.nodDuration;
            default: return tuning.backWatchDuration;
            }
        };
        body_.stateElapsed += dt;
        if (!body_.pairInteractionLocked && body_.stateElapsed >= durationOf(t, state_)) {
            // Ready is followed by relax and every other pair pose by idle. Example: ready with a
            // 1 s duration still pair-locked at 1.2 s stays in ready.
            transition(state_ == S::ready ? S::relax : S::idle);
        }
        return {};
    }
    case S::combatReady:
    case S::windup:
    case S::swing:
    case S::hit:
    case S::downed:
    // Step only counts time in these poses; they are left through the encounter calls such as
    // beginCombatPose, endCombatEncounter and completeOutcomeRecovery.
    case S::turning: body_.stateElapsed += dt; return {};
    case S::victory: timed(dt, t.victoryDuration, S::idle); return {};
    }
    return {};
}

DesktopPoint SurvivorModel::patrolStep(double dt) {
    // Stand Still during patrol drops the roam target and stops at once.
    if (body_.standStill) {
        body_.groundRoaming.clearTarget();
        transition(S::idle);
        return {};
    }
    // An interaction lock freezes patrol without calling walk, so no displacement is returned.
    if (body_.pairInteractionLocked || body_.combatInteractionLocked || body_.outcomeInteractionLocked) return {};
    const SurvivorZombieBody::Walk walk = body_.walk(tuning_.patrolSpeed, dt, tuning_.patrolDuration);
    // Only an arrival marks a solo ambient as pending; a timeout returns to idle without one.
    if (walk.arrived) {
        body_.soloAmbientPending = true;
        transition(S::idle);
    } else if (walk.timedOut) {
        transition(S::idle);
    }
    return walk.displacement;
}

void SurvivorModel::hitHorizontalBoundary() {
    // In flight the side hit scales x by the bounce factor; on patrol it turns the survivor.
    if (state_ == S::flying) body_.velocity.x *= SurvivorZombieBody::sideBounce;
    if (state_ == S::patrol) body_.turnAtSide();
}

GlimmetActivityClass SurvivorModel::simulationActivityClass() const {
    if (state_ == S::patrol) return GlimmetActivityClass::active;
    // Resting states idle unless a threat is locked; flight, combat, strike and outcome states
    // need realtime.
    if (state_ == S::idle || isSoloAmbient(state_) || isPairAmbient(state_) || state_ == S::victory) {
        return threatLocked_ ? GlimmetActivityClass::active : GlimmetActivityClass::idle;
    }
    return GlimmetActivityClass::realtime;
}

void SurvivorModel::setStandStillEnabled(bool enabled) {
    // Repeating the current setting does nothing. Turning it off only clears the flag, while
    // turning it on stops patrol and zeroes velocity.
    if (enabled == body_.standStill) return;
    body_.standStill = enabled;
    if (!enabled) return;
    if (state_ == S::patrol) {
        body_.groundRoaming.clearTarget();
        transition(S::idle);
    }
    body_.velocity = {};
}

void SurvivorModel::beginPairPose(SurvivorState pose, double horizontalDirection) {
    // Any threat, fight, flight or existing pair lock refuses a pair pose.
    if (isOneOf(state_, {S::alert, S::strike, S::recover, S::landing, S::grabbed, S::flying, S::victory}) ||
        isCombatAmbient(state_) || threatLocked_ || body_.pairInteractionLocked || body_.combatInteractionLocked) {
        return;
    }
    body_.soloAmbientPending = false;
    body_.pairInteractionLocked = true;
    body_.turnToward(horizontalDirection);
    transition(pose);
}

void SurvivorModel::beginRelax() {
    // Relax is entered only inside a pair interaction.
    if (body_.pairInteractionLocked) transition(S::relax);
}

void SurvivorModel::endPairInteraction() {
    // While landing, grabbed or flying, the pair lock is kept so the state is not interrupted.
    if (isOneOf(state_, {S::landing, S::grabbed, S::flying})) return;
    body_.pairInteractionLocked = false;
    transition(S::idle);
}

void SurvivorModel::beginCombatEncounter() {
    // Only locks are set here; the state changes later through beginCombatPose or focusOnThreat.
    body_.combatInteractionLocked = true;
    body_.soloAmbientPending = false;
    body_.pairInteractionLocked = false;
    threatLocked_ = true;
}

void SurvivorModel::endCombatEncounter() {
    body_.combatInteractionLocked = false;
    threatLocked_ = false;
    // Only combat-side states fall back to idle; a pair pose, patrol or flight continues.
    if (isCombatAmbient(state_) || isOneOf(state_, {S::alert, S::strike, S::recover})) transition(S::idle);
}

void SurvivorModel::beginCombatPose(SurvivorState pose, double horizontalDirection) {
    // Outside a combat encounter the pose is ignored. The threat lock is preserved through the
    // transition.
    if (!body_.combatInteractionLocked) return;
    body_.turnToward(horizontalDirection);
    transition(pose, true);
}

bool SurvivorModel::focusOnThreat(double horizontalDirection) {
    if (state_ == S::grabbed || state_ == S::flying) return false;
    body_.soloAmbientPending = false;
    body_.pairInteractionLocked = false;
    body_.turnToward(horizontalDirection);
    // During a combat encounter focusing only turns the survivor. Outside one it locks the threat
    // and enters alert, unless a threat or combat sequence is already running.
    if (body_.combatInteractionLocked) return true;
    threatLocked_ = true;
    if (!isOneOf(state_, {S::alert, S::strike, S::recover, S::landing}) && !isCombatAmbient(state_)) {
        transition(S::alert, true);
    }
    return true;
}

bool SurvivorModel::beginStrike(double horizontalDirection) {
    // A strike may start from alert or a combat pose, but not while one is running, recovering,
    // landing or airborne.
    if (isOneOf(state_, {S::strike, S::recover, S::landing, S::grabbed, S::flying})) return false;
    threatLocked_ = true;
    body_.turnToward(horizontalDirection);
    transition(S::strike, true);
    return true;
}

void SurvivorModel::endThreatFocus() {
    threatLocked_ = false;
    // combatReady is left only outside a combat encounter; both cases pass through recover.
    if (state_ == S::alert || (state_ == S::combatReady && !body_.combatInteractionLocked)) transition(S::recover);
}

void SurvivorModel::beginOutcomeDefeat() {
    if (state_ == S::grabbed || state_ == S::flying) return;
    // Defeat drops every other lock and holds the outcome lock until completeOutcomeRecovery.
    body_.outcomeInteractionLocked = true;
    body_.soloAmbientPending = false;
    body_.pairInteractionLocked = false;
    body_.combatInteractionLocked = false;
    threatLocked_ = false;
    transition(S::downed);
}

void SurvivorModel::beginTurning() {
    // Turning follows only from a defeat still in progress.
    if (body_.outcomeInteractionLocked) transition(S::turning);
}

void SurvivorModel::completeOutcomeRecovery() {
    body_.outcomeInteractionLocked = false;
    transition(S::idle);
}

void SurvivorModel::beginVictory() {
    // Victory is refused while grabbed or flying; otherwise it clears the combat and pair locks
    // and times out to idle.
    if (state_ == S::grabbed || state_ == S::flying) return;
    body_.combatInteractionLocked = false;
    threatLocked_ = false;
    body_.soloAmbientPending = false;
    body_.pairInteractionLocked = false;
    transition(S::victory);
}

}  // namespace glimmets

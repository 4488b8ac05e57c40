/*
 * Drives the Knight through a timed state machine. `step` advances the current state's timer and
 * moves to the next state. Input calls (grab, release, impulses) and the battle calls (plant,
 * block, slash) change state at once. Every state change goes through `transition`, which resets
 * both timers, clears battle flags as needed, turns a patrol into idle under stand-still, and
 * picks a patrol's direction. `threatLocked_` freezes the guard timer; `slashLeadsToVictory_`
 * routes a slash to victory and protects the lock until victory ends.
 */
#include "Characters/Knight/KnightModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

double randomPatrolFacing() { return motion::systemUnitRandom() < 0.5 ? -1.0 : 1.0; }

}  // namespace

// An empty chooser is replaced, so `choosePatrolFacing_` can always be called.
KnightModel::KnightModel(const KnightTuning& tuning, PatrolFacingChooser choosePatrolFacing)
    : GlimmetSteeredWalkingBody(KnightState::idle),
      tuning_(tuning),
      choosePatrolFacing_(choosePatrolFacing ? std::move(choosePatrolFacing) : PatrolFacingChooser(randomPatrolFacing)) {}

// With the default 0.16 s frames, 0.35 s elapsed gives floor 2.19 = 2, then 2 mod 2 = 0; 0.5 s
// gives 3, then frame 1.
int KnightModel::walkFrame() const {
    if (state_ != KnightState::patrol || threatLocked_ || standStill_ || !(tuning_.walkFrameDuration > 0)) return 0;
    const double frames = std::floor(walkElapsed_ / tuning_.walkFrameDuration);
    return static_cast<int>(std::fmod(frames, KnightTuning::walkFrameCount));
}

bool KnightModel::wantsGroundMotion() const {
    return state_ == KnightState::patrol && !threatLocked_ && !standStill_;
}

GlimmetPresentation KnightModel::presentation() const {
    // Grabbed and flying show the in-air pose; every other state shows a finished landing.
    const bool inHand = state_ == KnightState::grabbed || state_ == KnightState::flying;
    return {.isParachuteVisible = false, .landing = !inHand, .landingProgress = inHand ? 0.0 : 1.0};
}

void KnightModel::transition(KnightState next) {
    // Stand-still turns any patrol into idle, so no path starts walking while it is on.
    if (next == KnightState::patrol && standStill_) next = KnightState::idle;
    if (next == KnightState::grabbed || next == KnightState::flying) {
        threatLocked_ = false;
        slashLeadsToVictory_ = false;
    } else if (next == KnightState::patrol) {
        slashLeadsToVictory_ = false;
    }
    walkElapsed_ = 0;
    state_ = next;
    stateElapsed_ = 0;
    // Each entry into patrol draws its direction again, including a return from recover, wake or
    // victory.
    if (next == KnightState::patrol) facing_ = choosePatrolFacing_() >= 0 ? 1 : -1;
}

void KnightModel::grab() {
    transition(KnightState::grabbed);
    velocity_ = {};
}

void KnightModel::release(DesktopPoint velocity) {
    velocity_ = motion::finiteOrZero(velocity);
    if (velocity_.x != 0) facing_ = velocity_.x > 0 ? 1 : -1;
    transition(KnightState::flying);
}

// In flight any impulse replaces the velocity. On the ground, only an impulse of at least
// `minimumContactImpulse` throws him, and its x sign sets his facing.
void KnightModel::applyContactImpulse(DesktopPoint impulse) {
    impulse = motion::finiteOrZero(impulse);
    if (state_ == KnightState::flying) {
        velocity_ = impulse;
        return;
    }
    if (std::hypot(impulse.x, impulse.y) < minimumContactImpulse) return;
    release(impulse);
}

// The timer counts only since the last `transition`, which zeroes it.
bool KnightModel::timerReached(double dt, double duration) {
    stateElapsed_ += dt;
    return stateElapsed_ >= duration;
}

// Rest is checked first, so it wins. With the defaults, round 3 trains, round 5 rests, round 15
// rests, and round 4 patrols.
KnightState KnightModel::nextAfterGuard() const {
    const int n = completedGuardRounds_;
    if (tuning_.restEveryRounds >= 1 && n % tuning_.restEveryRounds == 0) return KnightState::rest;
    if (tuning_.trainingEveryRounds >= 1 && n % tuning_.trainingEveryRounds == 0) return KnightState::trainSlash;
    return KnightState::patrol;
}

DesktopPoint KnightModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // A zero, negative or rejected step changes nothing and moves nothing.
    if (!(dt > 0)) return {};

    switch (state_) {
    case KnightState::idle:
        // While stand-still is on, the idle timer does not run. Turning it off resumes from the
        // time already counted.
        if (!standStill_ && timerReached(dt, tuning_.idleDuration)) transition(KnightState::patrol);
        return {};
    case KnightState::patrol:
        if (standStill_) {
            transition(KnightState::idle);
            return {};
        }
        walkElapsed_ += dt;
        if (timerReached(dt, tuning_.patrolDuration)) {
            transition(KnightState::investigate);
            return {};
        }
        // Horizontal only: at 42 pt/s, a 0.1 s step moves 4.2 points in the facing direction.
        return {dt * tuning_.patrolSpeed * facing_, 0};
    case KnightState::investigate:
        if (timerReached(dt, tuning_.investigateDuration)) transition(KnightState::guarding);
        return {};
    case KnightState::guarding:
        // A threat holds him on guard for as long as it lasts.
        if (threatLocked_) return {};
        // Only rounds that time out count, so rounds ended by a grab or a threat are not added.
        if (timerReached(dt, tuning_.guardDuration)) {
            completedGuardRounds_ += 1;
            transition(nextAfterGuard());
        }
        return {};
    case KnightState::trainSlash:
        if (timerReached(dt, tuning_.slashDuration)) {
            transition(slashLeadsToVictory_ ? KnightState::victory : KnightState::trainBlock);
        }
        return {};
    case KnightState::trainBlock:
        if (timerReached(dt, tuning_.blockDuration)) transition(KnightState::recover);
        return {};
    case KnightState::recover:
    // Landing reuses the recovery time and then patrols.
    case KnightState::landing:
        if (timerReached(dt, tuning_.recoverDuration)) transition(KnightState::patrol);
        return {};
    case KnightState::rest:
        if (timerReached(dt, tuning_.restDuration)) transition(KnightState::wake);
        return {};
    case KnightState::wake:
        if (timerReached(dt, tuning_.wakeDuration)) transition(KnightState::patrol);
        return {};
    case KnightState::grabbed: return {};
    case KnightState::flying:
        velocity_.y += tuning_.gravity * dt;
        // The drag applies to x only. With 0.02 per second, one second keeps 98% of the x speed,
        // and a drag of 1 or more stops x at once.
        velocity_.x *= std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
        return {velocity_.x * dt, velocity_.y * dt};
    case KnightState::victory:
        // Victory itself clears both battle flags, since `endThreatLock` leaves them set during
        // this pose.
        if (timerReached(dt, tuning_.victoryDuration)) {
            threatLocked_ = false;
            slashLeadsToVictory_ = false;
            transition(KnightState::patrol);
        }
        return {};
    }
    return {};
}

void KnightModel::hitHorizontalBoundary() {
    if (state_ == KnightState::flying) {
        // A thrown Knight bounces back at 30% of his horizontal speed; a patrolling one turns
        // around.
        velocity_.x *= -0.3;
    } else if (state_ == KnightState::patrol) {
        facing_ = -facing_;
    }
}

void KnightModel::enterLanding() {
    transition(KnightState::landing);
}

GlimmetActivityClass KnightModel::simulationActivityClass() const {
    switch (state_) {
    case KnightState::idle:
    case KnightState::guarding:
    case KnightState::rest:
    case KnightState::victory: return GlimmetActivityClass::idle;
    case KnightState::patrol:
    case KnightState::investigate:
    case KnightState::wake: return GlimmetActivityClass::active;
    case KnightState::trainSlash:
    case KnightState::trainBlock:
    case KnightState::recover:
    case KnightState::landing:
    case KnightState::grabbed:
    case KnightState::flying: return GlimmetActivityClass::realtime;
    }
    return GlimmetActivityClass::idle;
}

void KnightModel::setStandStillEnabled(bool enabled) {
    // Repeating the current setting does nothing. Turning it off changes no state; the idle timer
    // picks up from where it was.
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (!enabled) return;
    if (state_ == KnightState::patrol) transition(KnightState::idle);
    velocity_ = {};
}

bool KnightModel::refusesBattle() const {
    return state_ == KnightState::grabbed || state_ == KnightState::flying || state_ == KnightState::victory;
}

void KnightModel::faceTowardIfClear(double horizontalDirection) {
    facing_ = GlimmetDragFacing::tolerantFacing(facing_ > 0 ? 1 : -1, horizontalDirection);
}

// Training beats, recovery and landing keep running under the lock. Guarding keeps its timer,
// which stays frozen while locked.
bool KnightModel::plantAgainstThreat(double horizontalDirection) {
    if (refusesBattle()) return false;
    threatLocked_ = true;
    faceTowardIfClear(horizontalDirection);
    switch (state_) {
    case KnightState::guarding:
    case KnightState::trainSlash:
    case KnightState::trainBlock:
    case KnightState::recover:
    case KnightState::landing: break;
    default: transition(KnightState::guarding); break;
    }
    return true;
}

bool KnightModel::blockThreat(double horizontalDirection) {
    if (refusesBattle()) return false;
    threatLocked_ = true;
    faceTowardIfClear(horizontalDirection);
    transition(KnightState::trainBlock);
    return true;
}

bool KnightModel::slashThenVictory() {
    if (refusesBattle()) return false;
    // A second click during a finishing slash succeeds without restarting the slash timer.
    if (state_ == KnightState::trainSlash && slashLeadsToVictory_) return true;
    threatLocked_ = true;
    slashLeadsToVictory_ = true;
    transition(KnightState::trainSlash);
    return true;
}

void KnightModel::endThreatLock() {
    // The lock stays until victory ends, so a coordinator ending the threat cannot cut the
    // finishing sequence short.
    if (slashLeadsToVictory_ || state_ == KnightState::victory) return;
    threatLocked_ = false;
}

}  // namespace glimmets

/*
 * The Ghost's state machine. Every state change goes through enter(), which restarts the state
 * clock; on a return to sheetedIdle it also draws a fresh personality gap and waypoint, and in any
 * other state it clears the roaming target. step() advances one clamped tick. In sheetedIdle it
 * counts toward the next personality beat and drifts toward the waypoint, in flying it applies
 * gravity and drag, and in timed states it measures elapsed time against duration() and moves on
 * through finishTimedState(). The reading methods derive animation values from the same counters
 * and tuning without changing state. Every random draw comes through the three stored closures.
 */
#include "Characters/Ghost/GhostModel.h"

#include "Characters/Ghost/GhostActivityLog.h"
#include "Hosting/GlimmetHostTick.h"
#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

// Floor for the hover period, so hoverPhase never divides by zero or by a negative tuning value.
constexpr double minimumHoverPeriod = 0.001;
// Bounds in seconds of the default personality gap, drawn by the constructor's fallback closure.
constexpr double personalityGapLower = 3.2;
constexpr double personalityGapUpper = 7.0;

// Elapsed over duration, clamped to [0, 1]: 0.15 s of 0.3 gives 0.5. A zero, negative or NaN
// duration fails `> 0` and counts as finished (1).
double unitProgress(double elapsed, double duration) {
    return duration > 0 ? std::clamp(elapsed / duration, 0.0, 1.0) : 1.0;
}

}  // namespace

// The thresholds are cumulative, so r = 0.1 skips boo and lands in shiver, and r = 0.5 gives no
// beat.
std::optional<GhostPersonalityBeat> GhostModel::personalityBeat(double r) {
    if (r < 0.04) return GhostPersonalityBeat::boo;
    if (r < 0.16) return GhostPersonalityBeat::shiver;
    if (r < 0.44) return GhostPersonalityBeat::blink;
    return std::nullopt;
}

// nextPersonalityGap_ is declared before personalityGap_, so it is already set when the
// initializer draws the first gap. The constructor does not call enter(), so the first waypoint is
// chosen lazily by idleDrift.
GhostModel::GhostModel(const GhostTuning& tuning, BeatChooser choosePersonalityBeat, GapSource nextPersonalityGap,
                       UnitRandom randomUnit)
    : GlimmetWalkingBody(GhostState::sheetedIdle),
      tuning_(tuning),
      choosePersonalityBeat_(choosePersonalityBeat
                                 ? std::move(choosePersonalityBeat)
                                 : BeatChooser([] { return personalityBeat(motion::systemUnitRandom()); })),
      nextPersonalityGap_(nextPersonalityGap ? std::move(nextPersonalityGap) : GapSource([] {
          return motion::drawFromRange(personalityGapLower, personalityGapUpper, motion::systemUnitRandom());
      })),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(motion::systemUnitRandom)),
      personalityGap_(nextPersonalityGap_()) {}

// MARK: - Transitions

void GhostModel::enter(GhostState next) {
    state_ = next;
    stateElapsed_ = 0;
    // A fresh gap on each return to idle means a beat never fires on the first idle tick after
    // another beat or a reveal.
    if (next == GhostState::sheetedIdle) {
        personalityElapsed_ = 0;
        personalityGap_ = nextPersonalityGap_();
        beginRoamingTowardNextWaypoint();
    } else {
        // With the target cleared, wantsGroundMotion stays false outside sheetedIdle.
        groundRoaming_.clearTarget();
    }
    // Between hovering states the bob clock carries on, so idle into blink and back has no jump in
    // phase. Any other state restarts the bob at phase 0.
    if (!GhostStates::isHovering(next)) hoverElapsed_ = 0;
}

// Beats start only from sheetedIdle, so a beat asked for during another beat is refused.
bool GhostModel::beginBeat(GhostState beat) {
    if (state_ != GhostState::sheetedIdle) return false;
    enter(beat);
    return true;
}

// Works from any hovering state, so a click cuts a running blink, shiver or boo short.
bool GhostModel::poke() {
    if (!isHovering()) return false;
    enter(GhostState::revealStarting);
    return true;
}

void GhostModel::resetToSheetedIdle() {
    // Zeroed here because enter() keeps the bob clock when the next state hovers.
    hoverElapsed_ = 0;
    velocity_ = {};
    enter(GhostState::sheetedIdle);
}

void GhostModel::grab() {
    velocity_ = {};
    enter(GhostState::grabbed);
}

void GhostModel::release(DesktopPoint velocity) {
    velocity_ = velocity;
    enter(GhostState::flying);
}

// In flight the impulse replaces the velocity instead of adding to it. On the ground, an impulse
// shorter than minimumContactImpulse is ignored: (3, 4) has length 5.
void GhostModel::applyContactImpulse(DesktopPoint impulse) {
    if (state_ == GhostState::flying) {
        velocity_ = impulse;
        return;
    }
    if (std::hypot(impulse.x, impulse.y) < minimumContactImpulse) return;
    velocity_ = impulse;
    enter(GhostState::flying);
}

// Idle picks a new waypoint. In flight the horizontal speed reverses at 30 %: vx 200 becomes −60.
// Every other state ignores the wall.
void GhostModel::hitHorizontalBoundary() {
    if (state_ == GhostState::sheetedIdle) {
        beginRoamingTowardNextWaypoint();
    } else if (state_ == GhostState::flying) {
        velocity_.x *= -0.3;
    }
}

void GhostModel::enterLanding() { enter(GhostState::landing); }

// MARK: - Stepping

std::optional<double> GhostModel::duration(GhostState state) const {
    switch (state) {
    case GhostState::sheetedBlink: return tuning_.blinkDuration;
    case GhostState::sheetedShiver: return tuning_.shiverDuration;
    case GhostState::sheetedBoo: return tuning_.booDuration;
    case GhostState::revealStarting: return tuning_.revealStartDuration;
    case GhostState::sheetLifting: return tuning_.sheetLiftDuration;
    case GhostState::skeletonRevealed: return tuning_.skeletonHoldDuration;
    case GhostState::skeletonStunned: return tuning_.skeletonStunnedDuration;
    case GhostState::skeletonRattle: return tuning_.skeletonRattleDuration;
    case GhostState::sheetReturning: return tuning_.sheetReturnDuration;
    case GhostState::redraping: return tuning_.redrapeDuration;
    case GhostState::landing: return tuning_.landingDuration;
    case GhostState::sheetedIdle:
    case GhostState::grabbed:
    case GhostState::flying: return std::nullopt;
    }
    // Reached only for a value outside the enumerators.
    return std::nullopt;
}

// The reveal chains revealStarting → sheetLifting → skeletonRevealed → skeletonStunned →
// skeletonRattle → sheetReturning → redraping → sheetedIdle. Only a finished boo and a finished
// reveal are logged.
void GhostModel::finishTimedState() {
    switch (state_) {
    case GhostState::sheetedBoo:
        GhostActivityLog::record(GhostActivityEvent::booBeatCompleted);
        enter(GhostState::sheetedIdle);
        return;
    case GhostState::redraping:
        GhostActivityLog::record(GhostActivityEvent::sheetRevealCompleted);
        enter(GhostState::sheetedIdle);
        return;
    case GhostState::revealStarting: enter(GhostState::sheetLifting); return;
    case GhostState::sheetLifting: enter(GhostState::skeletonRevealed); return;
    case GhostState::skeletonRevealed: enter(GhostState::skeletonStunned); return;
    case GhostState::skeletonStunned: enter(GhostState::skeletonRattle); return;
    case GhostState::skeletonRattle: enter(GhostState::sheetReturning); return;
    case GhostState::sheetReturning: enter(GhostState::redraping); return;
    // Blink, shiver and landing end here.
    default: enter(GhostState::sheetedIdle); return;
    }
}

// Returns the displacement for this tick.
DesktopPoint GhostModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // Zero or negative steps change nothing, not even the hover clock.
    if (dt <= 0) return {};
    // Counted on the state at the start of the tick, before any transition below.
    if (isHovering()) hoverElapsed_ += dt;
    switch (state_) {
    case GhostState::sheetedIdle: {
        personalityElapsed_ += dt;
        // The gap restarts whether or not a beat is drawn; when none is drawn, the drift continues
        // this same tick.
        if (personalityElapsed_ >= personalityGap_) {
            personalityElapsed_ = 0;
            personalityGap_ = nextPersonalityGap_();
            if (const auto beat = choosePersonalityBeat_()) {
                switch (*beat) {
                case GhostPersonalityBeat::blink: enter(GhostState::sheetedBlink); break;
                case GhostPersonalityBeat::shiver: enter(GhostState::sheetedShiver); break;
                case GhostPersonalityBeat::boo: enter(GhostState::sheetedBoo); break;
                }
                return {};
            }
        }
        return idleDrift(dt);
    }
    case GhostState::grabbed: return {};
    case GhostState::flying: {
        // Gravity is negative with y up: −1700 × 0.016 s takes 27.2 off vy per tick.
        velocity_.y += tuning_.gravity * dt;
        // Only x is damped, by the retained fraction raised to dt: 0.98^0.5 ≈ 0.99 for a
        // half-second step. The max keeps the base non-negative when drag exceeds 1.
        velocity_.x *= std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
        return velocity_ * dt;
    }
    default: {
        stateElapsed_ += dt;
        // enter() zeroes stateElapsed_, so time that overshoots the limit is not carried into the
        // next state.
        if (const auto limit = duration(state_); limit && stateElapsed_ >= *limit) finishTimedState();
        return {};
    }
    }
}

void GhostModel::beginRoamingTowardNextWaypoint() {
    // Without a roaming context there is nowhere to go, so any old target is dropped.
    if (!roamingContext_) {
        groundRoaming_.clearTarget();
        return;
    }
    const GlimmetRoamingContext& c = *roamingContext_;
    groundRoaming_.target = GlimmetGroundRoaming::chooseWaypoint(c.feet(), c.playfield, c.panelSize, roamingPolicy_,
                                                                 c.locksToFloor, randomUnit_);
}

// Moves at most driftSpeed × dt toward the target. With dx 30, fy 40 (d 50) and dt 0.02, the cap
// is 0.48 and the move is (0.288, 0.384).
DesktopPoint GhostModel::idleDrift(double dt) {
    if (!roamingContext_) return {};
    if (!groundRoaming_.target) beginRoamingTowardNextWaypoint();
    if (!groundRoaming_.target) return {};
    const GlimmetRoamingContext& c = *roamingContext_;
    const DesktopPoint feet = c.feet();
    const double dx = groundRoaming_.target->x - feet.x;
    const double dy = groundRoaming_.target->y - feet.y;
    // Locked to the floor, the vertical gap is left out of the movement but still counts in the
    // arrival test below.
    const double fy = c.locksToFloor ? 0 : dy;
    const double d = std::hypot(dx, fy);
    DesktopPoint move;
    // Within 0.001 of the target no move is made, which also avoids dividing by a near-zero
    // distance.
    if (d > 0.001) move = DesktopPoint{dx, fy} * (std::min(d, dt * tuning_.driftSpeed) / d);
    const double arrival = roamingPolicy_.arrivalDistance;
    // Squared distances are compared to avoid a square root. On arrival the next waypoint is
    // chosen while this tick's move is still returned.
    if (dx * dx + dy * dy <= arrival * arrival) beginRoamingTowardNextWaypoint();
    return move;
}

// MARK: - Readings

double GhostModel::hoverPhase() const {
    // Example: 3.9 s of hovering with a 2.6 s period gives fmod 1.3, so phase 0.5.
    if (!isHovering()) return 0;
    const double period = std::max(tuning_.hoverPeriod, minimumHoverPeriod);
    return std::fmod(hoverElapsed_, period) / period;
}

double GhostModel::authoredProgress() const {
    const auto limit = duration(state_);
    return limit ? unitProgress(stateElapsed_, *limit) : 0.0;
}

// Example: 0.3 s into a 0.6 s sheetReturning gives 1 − 0.5 = 0.5. A zero lift duration jumps
// straight to 1 and a zero return duration straight to 0.
double GhostModel::sheetDetachedProgress() const {
    switch (state_) {
    case GhostState::sheetLifting:
        return tuning_.sheetLiftDuration > 0 ? unitProgress(stateElapsed_, tuning_.sheetLiftDuration) : 1.0;
    case GhostState::skeletonRevealed:
    case GhostState::skeletonStunned:
    case GhostState::skeletonRattle: return 1;
    case GhostState::sheetReturning:
        return tuning_.sheetReturnDuration > 0 ? 1 - unitProgress(stateElapsed_, tuning_.sheetReturnDuration) : 0.0;
    default: return 0;
    }
}

double GhostModel::landingProgress() const {
    // The negated `> 0` test also returns 0 for a NaN duration.
    if (state_ != GhostState::landing || !(tuning_.landingDuration > 0)) return 0;
    return unitProgress(stateElapsed_, tuning_.landingDuration);
}

bool GhostModel::wantsGroundMotion() const {
    return state_ == GhostState::sheetedIdle && roamingContext_.has_value() && groundRoaming_.target.has_value();
}

// Grabbed and flying report 0 in the third field, landing its progress, and every other state 1.
GlimmetPresentation GhostModel::presentation() const {
    switch (state_) {
    case GhostState::grabbed:
    case GhostState::flying: return {false, false, 0};
    case GhostState::landing: return {false, true, landingProgress()};
    default: return {false, true, 1};
    }
}

// Held, airborne and landing run in realtime. A reveal, or idle with a waypoint to drift to,
// counts as active. The beats and idle with no target are idle.
GlimmetActivityClass GhostModel::simulationActivityClass() const {
    switch (state_) {
    case GhostState::grabbed:
    case GhostState::flying:
    case GhostState::landing: return GlimmetActivityClass::realtime;
    default: break;
    }
    if (isRevealInProgress()) return GlimmetActivityClass::active;
    return wantsGroundMotion() ? GlimmetActivityClass::active : GlimmetActivityClass::idle;
}

}  // namespace glimmets

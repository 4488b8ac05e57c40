/*
 * Runs the generic walker's state machine across idle, walking, grabbed, flying and landing.
 * step() drives it each tick, and the host calls in for grabs, releases, wall hits, landings and
 * Stand Still. A click reaction drops the walker into idle with a countdown that takes over whole
 * steps. The rules decide whether the reaction ends in a fresh idle or resumes the walk.
 * Walk-cycle frames come from walkElapsed_, which resets according to the WalkClock rule, while
 * walkStateElapsed_ times the walk itself. step returns the displacement for the host to apply.
 */
#include "Characters/Walker/WalkerModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetModelConformance.h"
#include "Motion/GlimmetFacing.h"
#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Maps each state onto the shared role used for presentation and activity. The trailing return
// covers values outside the enum.
GlimmetWalkerRole role(WalkerState state) {
    switch (state) {
    case WalkerState::idle: return GlimmetWalkerRole::idle;
    case WalkerState::walking: return GlimmetWalkerRole::walking;
    case WalkerState::grabbed: return GlimmetWalkerRole::grabbed;
    case WalkerState::flying: return GlimmetWalkerRole::flying;
    case WalkerState::landing: return GlimmetWalkerRole::landing;
    }
    return GlimmetWalkerRole::idle;
}

// A duration or frame boundary reached by summed steps (2.6 s in 0.05 s steps) must not be missed by
// rounding.
constexpr double timerSlack = 1e-9;

}  // namespace

WalkerModel::WalkerModel(const WalkerTuning& tuning, const WalkerRules& rules, double initialFacing, WalkerDraws draws)
    : GlimmetSteeredWalkingBody(WalkerState::idle), tuning_(tuning), rules_(rules), draws_(std::move(draws)) {
    // Facing is snapped to ±1, with 0 counting as right. A frame count below 1 becomes 1, so
    // walkFrame's fmod never divides by zero.
    facing_ = initialFacing < 0 ? -1 : 1;
    rules_.walkFrameCount = std::max(rules_.walkFrameCount, 1);
    if (rules_.ambientBlink) ambientBlink_.emplace(*rules_.ambientBlink, draws_.blinkOpenInterval);
}

// NaN, infinity and anything below 0.5 face left. For example, 0.5 faces right and 0.49 faces
// left.
double WalkerModel::facingFromUnit(double unit) { return std::isfinite(unit) && unit >= 0.5 ? 1 : -1; }

double WalkerModel::randomFacing() { return facingFromUnit(motion::systemUnitRandom()); }

int WalkerModel::walkFrame() const {
    // Any state other than walking, a clock of none, or a zero, negative or NaN frame duration
    // shows frame 0.
    if (state_ != WalkerState::walking || rules_.walkClock == WalkerRules::WalkClock::none ||
        !(rules_.walkFrameDuration > 0)) {
        return 0;
    }
    // For example, 0.48 s elapsed at 0.16 s per frame gives frame 3. The slack stops a sum that
    // lands a hair under the boundary from showing frame 2. With four frames, frame 4 wraps to 0.
    const double frames = std::floor(walkElapsed_ / rules_.walkFrameDuration + timerSlack);
    if (!std::isfinite(frames) || frames < 0) return 0;
    return static_cast<int>(std::fmod(frames, rules_.walkFrameCount));
}

double WalkerModel::landingProgress() const {
    if (state_ != WalkerState::landing) return 0;
    // A non-positive or NaN landing duration reports the landing as finished.
    if (!(tuning_.landingDuration > 0)) return 1;
    return std::clamp(landingElapsed_ / tuning_.landingDuration, 0.0, 1.0);
}

bool WalkerModel::ambientEyesClosed() const {
    return ambientBlink_ && state_ == WalkerState::idle && !reacting_ && ambientBlink_->eyesClosed();
}

bool WalkerModel::wantsGroundMotion() const { return state_ == WalkerState::walking && !standStill_ && !reacting_; }

GlimmetPresentation WalkerModel::presentation() const {
    // When the rules don't show landing progress, landing presents as complete.
    return GlimmetWalkerRule::presentation(role(state_), rules_.landingShowsProgress ? landingProgress() : 1.0);
}

GlimmetActivityClass WalkerModel::simulationActivityClass() const {
    // An idle click reaction counts as active only when the rules ask for it. Otherwise activity
    // follows the role.
    if (state_ == WalkerState::idle && reacting_ && rules_.reactionKeepsActive) return GlimmetActivityClass::active;
    return GlimmetWalkerRule::activity(role(state_));
}

void WalkerModel::clearReaction() {
    reactionRemaining_ = 0;
    resumeWalkAfterReaction_ = false;
    reacting_ = false;
}

void WalkerModel::restartWalkClockIfPerWalk() {
    // Only per-walk clocks reset here. Other clocks keep their elapsed time across walks.
    if (rules_.walkClock == WalkerRules::WalkClock::perWalk ||
        rules_.walkClock == WalkerRules::WalkClock::perWalkResumable) {
        walkElapsed_ = 0;
    }
}

void WalkerModel::beginWalking(bool resumed) {
    state_ = WalkerState::walking;
    walkStateElapsed_ = 0;
    // A resumed walk under perWalkResumable keeps its frame clock, so the cycle picks up where the
    // reaction cut in. Every other start restarts a per-walk clock.
    if (!resumed || rules_.walkClock != WalkerRules::WalkClock::perWalkResumable) restartWalkClockIfPerWalk();
}

void WalkerModel::startReaction(double duration) {
    const bool wasWalking = state_ == WalkerState::walking;
    state_ = WalkerState::idle;
    // Fresh-idle reactions reset the idle timer and never resume. Otherwise the walk resumes only
    // if it was walking and Stand Still is off.
    if (rules_.reactionEnd == WalkerRules::ReactionEnd::freshIdle) {
        idleElapsed_ = 0;
        resumeWalkAfterReaction_ = false;
    } else {
        // The idle time already spent is kept.
        resumeWalkAfterReaction_ = wasWalking && !standStill_;
    }
    walkStateElapsed_ = 0;
    // Under perWalk the cycle restarts now. perWalkResumable keeps it for the resumed walk.
    if (wasWalking && rules_.walkClock == WalkerRules::WalkClock::perWalk) walkElapsed_ = 0;
    // A negative duration becomes 0, which leaves reacting_ false, so no countdown runs.
    reactionRemaining_ = std::max(duration, 0.0);
    reactionDuration_ = reactionRemaining_;
    reacting_ = reactionRemaining_ > 0;
}

void WalkerModel::endReactionInFreshIdle() {
    clearReaction();
    state_ = WalkerState::idle;
    idleElapsed_ = 0;
    restartWalkClockIfPerWalk();
}

// Unlike endReactionInFreshIdle, this also zeroes velocity, landing time and walk time. It leaves
// the reaction fields untouched.
void WalkerModel::restInFreshIdle() {
    velocity_ = {};
    state_ = WalkerState::idle;
    idleElapsed_ = 0;
    landingElapsed_ = 0;
    walkStateElapsed_ = 0;
    restartWalkClockIfPerWalk();
}

void WalkerModel::turnToward(double horizontal) {
    // A direction that GlimmetFacing::unit maps to nothing leaves the facing as it was.
    if (const auto unit = GlimmetFacing::unit(horizontal)) facing_ = *unit;
}

bool WalkerModel::beginClickReaction() {
    // A click reaction is refused when the rules have none or one is still counting down. Together
    // with the next line, only idle or walking can start one.
    if (rules_.clickReaction == WalkerRules::ClickReaction::none || reactionRemaining_ > 0) return false;
    if (state_ == WalkerState::grabbed || state_ == WalkerState::flying || state_ == WalkerState::landing) return false;
    startReaction(rules_.clickReactionDuration);
    return true;
}

void WalkerModel::grab() {
    state_ = WalkerState::grabbed;
    velocity_ = {};
    idleElapsed_ = 0;
    landingElapsed_ = 0;
    walkStateElapsed_ = 0;
    clearReaction();
    // A grab zeroes every timer and cancels any reaction. It restarts a frame clock of any kind,
    // not only per-walk ones.
    if (rules_.walkClock != WalkerRules::WalkClock::none) walkElapsed_ = 0;
}

void WalkerModel::release(DesktopPoint velocity) {
    // Turning toward the throw happens only when the rules ask for it.
    if (rules_.releaseTurns) turnToward(velocity.x);
    velocity_ = velocity;
    state_ = WalkerState::flying;
    idleElapsed_ = 0;
    landingElapsed_ = 0;
    walkStateElapsed_ = 0;
    // A reaction left running would hold the flight still and end in a walk in mid-air.
    clearReaction();
    restartWalkClockIfPerWalk();
}

void WalkerModel::applyContactImpulse(DesktopPoint impulse) {
    // Mid-flight, an impulse replaces the velocity outright. On the ground it must be finite and
    // at least minimumContactImpulse long to launch through release.
    if (state_ == WalkerState::flying) {
        velocity_ = impulse;
        return;
    }
    const double length = std::hypot(impulse.x, impulse.y);
    if (!std::isfinite(length) || length < minimumContactImpulse) return;
    release(impulse);
}

DesktopPoint WalkerModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // The host tick rule clamps the step. A non-positive step does nothing at all, not even
    // advance the blink.
    if (dt <= 0) return {};

    // A running click reaction takes the whole step: no state timer and no motion advance.
    if (reactionRemaining_ > 0) {
        // A fresh-idle reaction ticks the blink as not idle and ends at once under Stand Still,
        // before the countdown moves.
        if (rules_.reactionEnd == WalkerRules::ReactionEnd::freshIdle) {
            // A pose of its own: the eyes are not idle meanwhile, and Stand Still ends it.
            if (ambientBlink_) ambientBlink_->step(dt, false);
            if (standStill_) {
                endReactionInFreshIdle();
                return {};
            }
        }
        // For example, 0.16 s in 0.05 s steps leaves 0.11, then 0.06, then 0.01. The fourth step
        // goes negative, becomes 0 and ends the reaction.
        reactionRemaining_ -= dt;
        // A remainder below the slack counts as finished, so summed steps end on time.
        if (reactionRemaining_ < timerSlack) reactionRemaining_ = 0;
        reacting_ = reactionRemaining_ > 0;
        if (reactionRemaining_ > 0) return {};
        if (rules_.reactionEnd == WalkerRules::ReactionEnd::freshIdle) {
            endReactionInFreshIdle();
        } else if (resumeWalkAfterReaction_ && !standStill_) {
            resumeWalkAfterReaction_ = false;
            beginWalking(true);
        }
        return {};
    }

    // The blink counts as idle only in the idle state.
    if (ambientBlink_) ambientBlink_->step(dt, state_ == WalkerState::idle);
    switch (state_) {
    case WalkerState::idle:
        // Stand Still freezes the idle timer, so no walk starts.
        if (standStill_) return {};
        idleElapsed_ += dt;
        if (idleElapsed_ + timerSlack >= tuning_.idleDuration) {
            idleElapsed_ = 0;
            // A pose returned here is played as a reaction instead of a walk. The idle timer has
            // already been reset.
            if (const auto pose = idleBeatReaction()) {
                startReaction(*pose);
                return {};
            }
            // A walkFacing draw picks the side, with negative meaning left. Without a draw the
            // last facing is kept.
            if (draws_.walkFacing) facing_ = draws_.walkFacing() < 0 ? -1 : 1;
            beginWalking();
        }
        return {};
    case WalkerState::walking:
        if (standStill_) {
            state_ = WalkerState::idle;
            idleElapsed_ = 0;
            restartWalkClockIfPerWalk();
            return {};
        }
        if (rules_.walkClock != WalkerRules::WalkClock::none) walkElapsed_ += dt;
        walkStateElapsed_ += dt;
        // A walkDuration of 0 or less means walks never end by time here.
        if (rules_.walkDuration > 0 && walkStateElapsed_ + timerSlack >= rules_.walkDuration) {
            state_ = WalkerState::idle;
            idleElapsed_ = 0;
            walkStateElapsed_ = 0;
            restartWalkClockIfPerWalk();
            return {};
        }
        // Only horizontal motion. For example, dt 0.05, speed 28 and facing -1 give -1.4.
        return {dt * tuning_.walkSpeed * facing_, 0};
    case WalkerState::grabbed: return {};
    case WalkerState::flying:
        velocity_.y += tuning_.gravity * dt;
        // Drag scales x by (1 − drag)^dt. For example, 0.02 keeps 98% over one second. A drag
        // above 1 clamps the factor to 0.
        velocity_.x *= std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
        return {dt * velocity_.x, dt * velocity_.y};
    case WalkerState::landing:
        landingElapsed_ += dt;
        // Reaching the landing duration, within the slack, drops into a fresh idle.
        if (landingElapsed_ + timerSlack >= tuning_.landingDuration) {
            state_ = WalkerState::idle;
            idleElapsed_ = 0;
            landingElapsed_ = 0;
            restartWalkClockIfPerWalk();
        }
        return {};
    }
    return {};
}

void WalkerModel::hitHorizontalBoundary() {
    // Walking turns the walker around, while flying scales the x velocity by wallBounce and may
    // face along it. Other states ignore the wall.
    if (state_ == WalkerState::walking) {
        facing_ = -facing_;
    } else if (state_ == WalkerState::flying) {
        velocity_.x *= wallBounce;
        if (rules_.flightWallHitTurns) turnToward(velocity_.x);
    }
}

void WalkerModel::enterLanding() {
    state_ = WalkerState::landing;
    landingElapsed_ = 0;
    // A landing cancels any reaction and restarts a per-walk clock.
    clearReaction();
    restartWalkClockIfPerWalk();
}

void WalkerModel::setStandStillEnabled(bool enabled) {
    // Repeating the current value does nothing, and disabling only clears the flag. Enabling ends
    // a fresh-idle reaction, drops a walk into idle and zeroes velocity.
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (!enabled) return;
    if (reacting_ && rules_.reactionEnd == WalkerRules::ReactionEnd::freshIdle) endReactionInFreshIdle();
    if (state_ == WalkerState::walking) {
        state_ = WalkerState::idle;
        idleElapsed_ = 0;
        restartWalkClockIfPerWalk();
    }
    velocity_ = {};
}

// The public form of turnToward, with the same no-op on a direction that gives no unit.
void WalkerModel::faceToward(double horizontalDirection) { turnToward(horizontalDirection); }

}  // namespace glimmets

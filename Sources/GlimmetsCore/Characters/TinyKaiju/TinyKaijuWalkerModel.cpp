/*
 * Runs the shared floor-walker state machine of the tiny kaiju. The host calls step each tick for
 * the displacement to apply, and reports grabs, releases, impulses and wall, ceiling and floor
 * contacts through the other methods, which move the model between its six states. Idle and
 * walking advance on their timers and on Stand Still. Flight integrates gravity and drag, and
 * landing and actions return to idle once their durations pass. The host's queries map the state
 * to a shared walker role and defer to the common walker rules.
 */
#include "TinyKaijuWalkerModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetModelConformance.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// The share of horizontal speed a thrown kaiju keeps, reversed, off a side wall.
constexpr double wallBounce = 0.3;

// Action has no walker role of its own and counts as other. The return after the switch covers a
// value outside the enumeration.
GlimmetWalkerRole roleOf(TinyKaijuState state) {
    switch (state) {
    case TinyKaijuState::idle: return GlimmetWalkerRole::idle;
    case TinyKaijuState::walking: return GlimmetWalkerRole::walking;
    case TinyKaijuState::grabbed: return GlimmetWalkerRole::grabbed;
    case TinyKaijuState::flying: return GlimmetWalkerRole::flying;
    case TinyKaijuState::landing: return GlimmetWalkerRole::landing;
    case TinyKaijuState::action: return GlimmetWalkerRole::other;
    }
    return GlimmetWalkerRole::other;
}

}  // namespace

TinyKaijuWalkerModel::TinyKaijuWalkerModel(const TinyKaijuWalkerTuning& tuning, const TinyKaijuActionTable& actions,
                                           TinyKaijuWalkerRules rules, double initialFacing)
    : walker_(tuning), actions_(actions), rules_(rules), facing_(initialFacing < 0 ? -1 : 1) {
    // A frame count below 1 becomes 1, so walkFrame never takes a modulus of 0.
    rules_.walkFrameCount = std::max(rules_.walkFrameCount, 1);
}

// Exactly 0.5 faces right; NaN and both infinities face left.
double TinyKaijuWalkerModel::facingFromUnit(double unit) { return std::isfinite(unit) && unit >= 0.5 ? 1 : -1; }

int TinyKaijuWalkerModel::walkFrame() const {
    if (state_ != TinyKaijuState::walking) return 0;
    // Counts whole frame durations walked. For example, 0.5 s at 0.16 s a frame gives 3, and with
    // 8 frames the cycle repeats every 1.28 s.
    const double frames = std::floor(walkElapsed_ / walker_.walkFrameDuration);
    // A zero frame duration makes the quotient infinite or NaN, which shows frame 0.
    if (!std::isfinite(frames)) return 0;
    return static_cast<int>(std::fmod(frames, rules_.walkFrameCount));
}

int TinyKaijuWalkerModel::actionFrame() const {
    if (state_ != TinyKaijuState::action) return 0;
    return actions_.row(activeAction_).frame(actionElapsed_);
}

const std::string* TinyKaijuWalkerModel::actionAssetStem() const {
    if (state_ != TinyKaijuState::action) return nullptr;
    return actions_.row(activeAction_).stem(actionFrame());
}

bool TinyKaijuWalkerModel::startActionIndex(int action) {
    if (!canBeginAction()) return false;
    // An out-of-range index is clamped to the table, so -3 plays the first row and 99 the last.
    activeAction_ = std::clamp(action, 0, static_cast<int>(actions_.rows.size()) - 1);
    actionElapsed_ = 0;
    idleElapsed_ = 0;
    walkElapsed_ = 0;
    velocity_ = {};
    state_ = TinyKaijuState::action;
    // Members are told only after the state has switched, so they already see the action running.
    didStartAction(activeAction_);
    return true;
}

bool TinyKaijuWalkerModel::walkTowardWorldObject(double horizontalDirection) {
    if (!canBeginWorldObjectInteraction()) return false;
    // A direction that is not a number keeps the facing, as 0 does.
    if (horizontalDirection > 0) facing_ = 1;
    if (horizontalDirection < 0) facing_ = -1;
    if (state_ != TinyKaijuState::walking) beginWalking();
    return true;
}

bool TinyKaijuWalkerModel::isAirborne() const { return GlimmetWalkerRule::isAirborne(roleOf(state_)); }

bool TinyKaijuWalkerModel::isHeld() const { return GlimmetWalkerRule::isHeld(roleOf(state_)); }

bool TinyKaijuWalkerModel::wantsGroundMotion() const {
    return GlimmetWalkerRule::wantsGroundMotion(roleOf(state_), standStill_);
}

GlimmetPresentation TinyKaijuWalkerModel::presentation() const {
    return GlimmetWalkerRule::presentation(roleOf(state_));
}

GlimmetActivityClass TinyKaijuWalkerModel::simulationActivityClass() const {
    return GlimmetWalkerRule::activity(roleOf(state_), GlimmetActivityClass::active);
}

void TinyKaijuWalkerModel::resetTimers() {
    idleElapsed_ = 0;
    walkElapsed_ = 0;
    landingElapsed_ = 0;
    actionElapsed_ = 0;
}

void TinyKaijuWalkerModel::becomeIdle() {
    idleElapsed_ = 0;
    walkElapsed_ = 0;
    actionElapsed_ = 0;
    state_ = TinyKaijuState::idle;
}

void TinyKaijuWalkerModel::beginWalking() {
    idleElapsed_ = 0;
    walkElapsed_ = 0;
    state_ = TinyKaijuState::walking;
}

void TinyKaijuWalkerModel::grab() {
    state_ = TinyKaijuState::grabbed;
    velocity_ = {};
    resetTimers();
}

void TinyKaijuWalkerModel::release(DesktopPoint velocity) {
    // A broken estimate must not carry the panel off to nowhere: non-finite components count as 0.
    velocity = {motion::finiteOrZero(velocity.x), motion::finiteOrZero(velocity.y)};
    // A purely vertical throw keeps the current facing.
    if (velocity.x != 0) facing_ = velocity.x > 0 ? 1 : -1;
    velocity_ = velocity;
    state_ = TinyKaijuState::flying;
    resetTimers();
}

// In flight an impulse replaces the velocity outright. Otherwise only an impulse at least
// minimumContactImpulse long throws the kaiju, through release; a NaN length fails the test and
// does nothing.
void TinyKaijuWalkerModel::applyContactImpulse(DesktopPoint impulse) {
    if (state_ == TinyKaijuState::flying) {
        velocity_ = {motion::finiteOrZero(impulse.x), motion::finiteOrZero(impulse.y)};
    } else if (std::hypot(impulse.x, impulse.y) >= minimumContactImpulse) {
        release(impulse);
    }
}

DesktopPoint TinyKaijuWalkerModel::step(double deltaTime) {
    // Any delta beyond the cap counts as the cap, an infinite one too; a NaN counts as nothing.
    const double dt = deltaTime > GlimmetHostTick::maxDeltaTime ? GlimmetHostTick::maxDeltaTime
                                                                : GlimmetHostTick::clampedDeltaTime(deltaTime);
    // Zero, negative and NaN deltas leave every timer and the velocity untouched and move nothing.
    if (!(dt > 0)) return {};
    switch (state_) {
    case TinyKaijuState::idle:
        stepIdle(dt);
        return {};
    case TinyKaijuState::walking:
        return stepWalking(dt);
    case TinyKaijuState::grabbed:
        return {};
    case TinyKaijuState::flying:
        // Gravity updates the velocity before the displacement is taken, so this tick's fall
        // already includes it.
        velocity_.y += walker_.gravity * dt;
        // Drag compounds per second. With 0.02, one second keeps 0.98 of the horizontal speed and
        // half a second about 0.99; drag of 1 or more stops horizontal motion at once.
        velocity_.x *= std::pow(std::max(0.0, 1 - walker_.airDragPerSecond), dt);
        return {dt * velocity_.x, dt * velocity_.y};
    case TinyKaijuState::landing:
        landingElapsed_ += dt;
        // Time past the landing duration is not carried into idle, and the idle clock restarts
        // from 0.
        if (landingElapsed_ >= walker_.landingDuration) {
            landingElapsed_ = 0;
            idleElapsed_ = 0;
            state_ = TinyKaijuState::idle;
        }
        return {};
    case TinyKaijuState::action:
        stepAction(dt);
        return {};
    }
    return {};
}

void TinyKaijuWalkerModel::stepIdle(double dt) {
    if (standStill_) return;  // the idle clock stands still too
    idleElapsed_ += dt;
    // Starting the walk clears both the idle and walk timers, so the next idle spell counts from
    // 0.
    if (idleElapsed_ >= walker_.idleDuration) beginWalking();
}

DesktopPoint TinyKaijuWalkerModel::stepWalking(double dt) {
    // Stand Still switched on mid-walk ends the walk on the next step without moving.
    if (standStill_) {
        idleElapsed_ = 0;
        walkElapsed_ = 0;
        state_ = TinyKaijuState::idle;
        return {};
    }
    walkElapsed_ += dt;
    // The walk moves only horizontally, speed times facing, e.g. 16 points/s × 0.1 s × -1 = -1.6
    // points.
    return {dt * walker_.walkSpeed * facing_, 0};
}

void TinyKaijuWalkerModel::stepAction(double dt) {
    actionElapsed_ += dt;
    // A finished action always falls back to idle, never straight into a walk.
    if (actionElapsed_ >= actions_.row(activeAction_).playbackDuration()) {
        actionElapsed_ = 0;
        idleElapsed_ = 0;
        state_ = TinyKaijuState::idle;
    }
}

void TinyKaijuWalkerModel::hitHorizontalBoundary() {
    if (state_ == TinyKaijuState::walking) {
        // A walker simply turns back; its position is left to the host.
        facing_ = -facing_;
    } else if (state_ == TinyKaijuState::flying) {
        GlimmetContactResponse::bounceOffSide(velocity_, wallBounce);
        // The facing follows the bounced velocity, unless the bounce left no horizontal speed.
        if (velocity_.x != 0) facing_ = velocity_.x > 0 ? 1 : -1;
    }
}

void TinyKaijuWalkerModel::hitCeiling() {
    // A grounded or held kaiju ignores ceiling contact.
    if (state_ == TinyKaijuState::flying) GlimmetContactResponse::stopRising(velocity_);
}

void TinyKaijuWalkerModel::land() {
    // Landing contact only counts from flight; a landing already under way is not restarted.
    if (state_ != TinyKaijuState::flying) return;
    landingElapsed_ = 0;
    velocity_ = {};
    state_ = TinyKaijuState::landing;
}

void TinyKaijuWalkerModel::setStandStillEnabled(bool enabled) {
    // Setting the same value again has no effect, so a velocity is not zeroed a second time.
    if (enabled == standStill_) return;
    standStill_ = enabled;
    // Switching off changes nothing else, and idle resumes counting from where it stood.
    if (!enabled) return;
    // Grabbed, flying and landing states are kept; only a walk, or an action when the rules allow
    // it, is cut to idle.
    if (state_ == TinyKaijuState::walking || (state_ == TinyKaijuState::action && rules_.standStillCutsAction)) {
        becomeIdle();
    }
    velocity_ = {};  // a kaiju in flight drops straight down from here
}

void TinyKaijuWalkerModel::faceToward(double horizontalDirection) {
    // The current facing is normalised to ±1 before it is handed on with the drag direction.
    facing_ = strictFacing(facing_ < 0 ? -1 : 1, horizontalDirection);
}

}  // namespace glimmets

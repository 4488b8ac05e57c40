/*
 * Runs Rirarez's body as a state machine. step advances the clock of the current state and returns
 * the ground move while walking, or the flight move while flying. Grabs, releases, landings and
 * edge hits switch states. Stand-still, edge choices, the ride's controlled state and click blinks
 * are set from outside, and each clears the clocks it would otherwise leave stale. The blink runs
 * on its own countdown beside whatever state he is in.
 */
#include "BoosterModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Motion/GlimmetPhaseTimer.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

// Only the walk-frame and edge-rest durations are floored at minimumDuration, so 0 becomes 0.01; a
// NaN fails the comparison and also becomes 0.01, while the other values pass through unchanged.
BoosterTuning::BoosterTuning(double gravity, double walkSpeed, double idleDuration, double landingDuration,
                             double airDragPerSecond, double blinkDuration, double walkFrameDuration,
                             double edgeChillDuration)
    : gravity(gravity),
      walkSpeed(walkSpeed),
      idleDuration(idleDuration),
      landingDuration(landingDuration),
      airDragPerSecond(airDragPerSecond),
      blinkDuration(blinkDuration),
      walkFrameDuration(walkFrameDuration > minimumDuration ? walkFrameDuration : minimumDuration),
      edgeChillDuration(edgeChillDuration > minimumDuration ? edgeChillDuration : minimumDuration) {}

BoosterModel::BoosterModel(BoosterTuning tuning, UnitRandom coin) : tuning_(tuning) {
    // An empty coin falls back to the system source, and this is the model's only draw.
    const double draw = coin ? coin() : motion::systemUnitRandom();
    facing_ = draw < 0.5 ? -1 : 1;
}

int BoosterModel::walkFrame() const {
    // Outside a walk the frame is 0, and the duration check also covers a zero or NaN duration;
    // e.g. 0.5 s walked at 0.12 s per frame gives floor(4.16) = 4, and 0.75 s gives 6 % 6 = 0,
    // wrapping to the first frame.
    if (state_ != BoosterState::walking || !(tuning_.walkFrameDuration > 0)) return 0;
    return static_cast<int>(std::floor(walkElapsed_ / tuning_.walkFrameDuration)) % BoosterTuning::walkFrameCount;
}

GlimmetPresentation BoosterModel::presentation() const {
    const bool inAir = state_ == BoosterState::grabbed || state_ == BoosterState::flying;
    // The second and third fields flip together: standing, walking, resting, landing or controlled
    // give true and 1, while grabbed or flying give false and 0.
    return GlimmetPresentation{false, !inAir, inAir ? 0.0 : 1.0};
}

GlimmetActivityClass BoosterModel::simulationActivityClass() const {
    switch (state_) {
    case BoosterState::grabbed:
    case BoosterState::flying:
    case BoosterState::landing:
    case BoosterState::controlled: return GlimmetActivityClass::realtime;
    case BoosterState::walking:
    case BoosterState::edgeChill: return GlimmetActivityClass::active;
    case BoosterState::idle: break;
    }
    // Idle counts as active only while a blink is still showing.
    return isBlinking_ ? GlimmetActivityClass::active : GlimmetActivityClass::idle;
}

bool BoosterModel::isOnFoot() const {
    return state_ == BoosterState::idle || state_ == BoosterState::walking || state_ == BoosterState::edgeChill ||
           state_ == BoosterState::landing;
}

void BoosterModel::clearBlink() {
    blinkRemaining_ = 0;
    isBlinking_ = false;
}

void BoosterModel::standIdle() {
    state_ = BoosterState::idle;
    idleElapsed_ = 0;
    walkElapsed_ = 0;
}

void BoosterModel::startWalking() {
    state_ = BoosterState::walking;
    idleElapsed_ = 0;
    landingElapsed_ = 0;
}

void BoosterModel::grab() {
    state_ = BoosterState::grabbed;
    velocity_ = {};
    suspendedVelocity_ = {};
    idleElapsed_ = 0;
    landingElapsed_ = 0;
    walkElapsed_ = 0;
    edgeChillElapsed_ = 0;
    chosenEdgeChill_.reset();
    clearBlink();
}

void BoosterModel::release(DesktopPoint velocity) {
    // A release with no horizontal speed keeps the old facing.
    if (velocity.x != 0) facing_ = velocity.x > 0 ? 1 : -1;
    velocity_ = velocity;
    state_ = BoosterState::flying;
    landingElapsed_ = 0;
    idleElapsed_ = 0;
    clearBlink();
}

void BoosterModel::applyContactImpulse(DesktopPoint impulse) {
    // During the ride pushes are dropped; in every other state the shared body behavior handles
    // them.
    if (state_ != BoosterState::controlled) GlimmetBodyBehavior::applyContactImpulse(impulse);
}

DesktopPoint BoosterModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // A zero or negative clamped step changes nothing, not even the blink countdown.
    if (dt <= 0) return {};
    // The blink counts down in every state, walking included, and ends once it reaches zero.
    if (blinkRemaining_ > 0) {
        blinkRemaining_ = std::max(0.0, blinkRemaining_ - dt);
        isBlinking_ = blinkRemaining_ > 0;
    }
    switch (state_) {
    case BoosterState::idle:
        // With stand-still on, the idle clock is frozen, so he never starts a walk by himself.
        if (standStill_) break;
        idleElapsed_ += dt;
        if (idleElapsed_ >= tuning_.idleDuration) {
            idleElapsed_ = 0;
            state_ = BoosterState::walking;
        }
        break;
    case BoosterState::walking:
        // A walk that finds stand-still on goes back to idle at once and moves nothing this step.
        if (standStill_) {
            state_ = BoosterState::idle;
            idleElapsed_ = 0;
            return {};
        }
        walkElapsed_ += dt;
        // The ground move for this step, e.g. 0.1 s at 42 points per second facing left gives -4.2
        // points.
        return {dt * tuning_.walkSpeed * facing_, 0};
    case BoosterState::edgeChill:
        edgeChillElapsed_ += dt;
        if (edgeChillElapsed_ >= tuning_.edgeChillDuration) {
            // He already faces away from the edge.
            edgeChillElapsed_ = 0;
            // Clearing the chosen edge ends that choice, and the walk frames restart from the
            // first.
            chosenEdgeChill_.reset();
            walkElapsed_ = 0;
            state_ = BoosterState::walking;
        }
        break;
    case BoosterState::flying:
        return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case BoosterState::landing:
        if (phaseTimeUp(landingElapsed_, dt, tuning_.landingDuration)) {
            state_ = BoosterState::idle;
            idleElapsed_ = 0;
        }
        break;
    case BoosterState::grabbed:
    case BoosterState::controlled: break;
    }
    return {};
}

void BoosterModel::hitHorizontalBoundary() {
    if (state_ == BoosterState::walking) {
        // Walking into an edge records the side he was facing as the rest side, e.g. facing right
        // records right, then turns him away and starts the rest clock.
        chosenEdgeChill_ = facing_ >= 0 ? GlimmetEdgeSide::right : GlimmetEdgeSide::left;
        facing_ = -facing_;
        edgeChillElapsed_ = 0;
        state_ = BoosterState::edgeChill;
    } else if (state_ == BoosterState::flying) {
        // In flight the bounce keeps 30% of the horizontal speed, reversed, e.g. 500 becomes -150,
        // and he turns to match unless it is zero.
        velocity_.x *= -0.3;
        if (velocity_.x != 0) facing_ = velocity_.x > 0 ? 1 : -1;
    }
}

void BoosterModel::land() {
    // Only a flight lands; a landing reported in any other state is ignored.
    if (state_ != BoosterState::flying) return;
    velocity_ = {};
    state_ = BoosterState::landing;
    landingElapsed_ = 0;
    clearBlink();
}

void BoosterModel::faceToward(double horizontalDirection) {
    // Zero and NaN leave the facing as it was.
    if (horizontalDirection != 0 && !std::isnan(horizontalDirection)) facing_ = horizontalDirection > 0 ? 1 : -1;
}

void BoosterModel::setStandStillEnabled(bool enabled) {
    // Repeating the current setting does nothing, and turning it off only clears the flag, so an
    // idle clock simply resumes.
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (!enabled) return;
    chosenEdgeChill_.reset();
    edgeChillElapsed_ = 0;
    velocity_ = {};
    // Only a walk or an edge rest is stopped; any other state keeps running.
    if (state_ == BoosterState::walking || state_ == BoosterState::edgeChill) standIdle();
}

void BoosterModel::setEdgeChill(std::optional<GlimmetEdgeSide> side) {
    chosenEdgeChill_ = side;
    edgeChillElapsed_ = 0;
    // With no side, a walk or rest ends and he stands idle; other states are left alone.
    if (!side) {
        if (state_ == BoosterState::walking || state_ == BoosterState::edgeChill) standIdle();
        return;
    }
    standStill_ = false;
    // The side's raw value becomes the facing, and while he is on foot, mid-landing included, he
    // starts walking at once from the first frame.
    facing_ = rawValue(*side);
    if (isOnFoot()) {
        startWalking();
        walkElapsed_ = 0;
    }
}

void BoosterModel::enterInteractionControlled() {
    // Re-entering while already controlled keeps the velocity saved on first entry, instead of
    // overwriting it with the zero set below.
    if (state_ != BoosterState::controlled) suspendedVelocity_ = velocity_;
    idleElapsed_ = 0;
    velocity_ = {};
    state_ = BoosterState::controlled;
    clearBlink();
}

void BoosterModel::exitInteractionControlled(std::optional<DesktopPoint>) {
    if (state_ != BoosterState::controlled) return;
    velocity_ = {};
    idleElapsed_ = 0;
    state_ = BoosterState::idle;
    // Nothing saved from before the ride carries over after it.
    suspendedVelocity_ = {};
}

void BoosterModel::beginDirectedWalk() {
    standStill_ = false;
    chosenEdgeChill_.reset();
    edgeChillElapsed_ = 0;
    // Stand-still and any edge choice are lifted first so the next step does not halt the walk;
    // off the ground he only gets the cleared flags.
    if (isOnFoot()) startWalking();
}

bool BoosterModel::beginClickBlink() {
    // A blink already showing, or any countdown left, refuses a new one.
    if (isBlinking_ || blinkRemaining_ > 0) return false;
    switch (state_) {
    case BoosterState::grabbed:
    case BoosterState::flying:
    case BoosterState::landing:
    case BoosterState::controlled: return false;
    default: break;
    }
    blinkRemaining_ = tuning_.blinkDuration;
    isBlinking_ = true;
    return true;
}

}  // namespace glimmets

/*
 * Runs the combined sandwich as a state machine on the steered walking body. Input calls (grab,
 * release, contact impulses, click, separation) switch state through enter(), which restarts the
 * state clock and drops leftovers that the new state does not own. step() advances the current
 * state's timer and returns the frame's displacement. A separation locks out grabs, throws and
 * impulses, and only its phases advance until it is complete. Presentation and activity class are
 * derived from the state, the landing progress and the viraze flag.
 */
#include "Characters/PeanutButterJelly/PeanutButterJellyCombinedModel.h"

#include "Characters/PeanutButterJelly/PeanutButterJellyIdentity.h"
#include "Characters/Walker/WalkerModel.h"
#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetModelConformance.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

using State = PeanutButterJellyCombinedState;
using Phase = PeanutButterJellySeparationPhase;

namespace PeanutButterJellyRuntimeCensus {
// Each commit leaves one fixed set whatever the counts before: a transform leaves one combined
// sandwich, a separation one of each half.
Counts afterTransformCommit(const Counts&) { return {0, 0, 1}; }
Counts afterSeparateCommit(const Counts&) { return {1, 1, 0}; }
}  // namespace PeanutButterJellyRuntimeCensus

namespace {

// A duration reached by summed steps (0.42 s in 0.05 s steps) must not be missed by rounding.
constexpr double timerSlack = 1e-9;

// A summed elapsed time a hair below the duration through floating-point error still counts as
// reached; the slack is far smaller than any tick.
bool reached(double elapsed, double duration) { return elapsed + timerSlack >= duration; }

// Jiggling and separating have no walker role of their own and share "other".
GlimmetWalkerRole role(State state) {
    switch (state) {
    case State::grabbed: return GlimmetWalkerRole::grabbed;
    case State::flying: return GlimmetWalkerRole::flying;
    case State::landing: return GlimmetWalkerRole::landing;
    case State::waddling: return GlimmetWalkerRole::walking;
    case State::idle: return GlimmetWalkerRole::idle;
    case State::clickJiggle:
    case State::separating: return GlimmetWalkerRole::other;
    }
    // Reached only for a value outside the enumerators.
    return GlimmetWalkerRole::other;
}

}  // namespace

PeanutButterJellyCombinedModel::PeanutButterJellyCombinedModel(const PeanutButterJellyCombinedTuning& tuning,
                                                               std::function<double()> chooseFacing)
    : GlimmetSteeredWalkingBody(PeanutButterJellyCombinedState::idle),
      tuning_(tuning),
      chooseFacing_(chooseFacing ? std::move(chooseFacing) : WalkerModel::randomFacing) {}

bool PeanutButterJellyCombinedModel::canBeginSeparation() const {
    return state_ == State::idle || state_ == State::waddling || state_ == State::clickJiggle;
}

double PeanutButterJellyCombinedModel::landingProgress() const {
    if (state_ != State::landing) return 0;
    // A zero, negative or NaN landing duration counts as finished instead of being divided by.
    if (!(tuning_.landingDuration > 0)) return 1;
    return std::clamp(stateElapsed_ / tuning_.landingDuration, 0.0, 1.0);
}

std::string_view PeanutButterJellyCombinedModel::formID() const { return PeanutButterJellyIdentity::combinedFormID; }

bool PeanutButterJellyCombinedModel::wantsGroundMotion() const { return state_ == State::waddling && !standStill_; }

GlimmetPresentation PeanutButterJellyCombinedModel::presentation() const {
    return GlimmetWalkerRule::presentation(role(state_), landingProgress());
}

GlimmetActivityClass PeanutButterJellyCombinedModel::simulationActivityClass() const {
    switch (state_) {
    // An idle sandwich counts as active while the viraze pose is wanted; every state besides idle
    // and waddling is realtime.
    case State::idle: return prefersVirazePose_ ? GlimmetActivityClass::active : GlimmetActivityClass::idle;
    case State::waddling: return GlimmetActivityClass::active;
    default: return GlimmetActivityClass::realtime;
    }
}

// Every transition passes through here. The clock restarts, and the waddle frame, viraze pose and
// separation phase are cleared unless the new state owns them. beginSeparation() therefore sets
// the phase after calling it.
void PeanutButterJellyCombinedModel::enter(State state) {
    state_ = state;
    stateElapsed_ = 0;
    if (state != State::waddling) waddleFrame_ = 0;
    if (state != State::idle) prefersVirazePose_ = false;
    if (state != State::separating) separationPhase_ = Phase::none;
}

void PeanutButterJellyCombinedModel::clearViraze() {
    prefersVirazePose_ = false;
    virazeRemaining_ = 0;
}

void PeanutButterJellyCombinedModel::resetAfterSpawn(bool playTransformViraze) {
    velocity_ = {};
    facing_ = 1;
    waddleFrame_ = 0;
    separationPhase_ = Phase::none;
    // The viraze runs only when asked for; a zero post-transform duration leaves the pose off.
    virazeRemaining_ = playTransformViraze ? tuning_.postTransformVirazeDuration : 0;
    prefersVirazePose_ = virazeRemaining_ > 0;
    enter(State::idle);
}

bool PeanutButterJellyCombinedModel::beginClickJiggle() {
    // A grabbed, flying, landing, jiggling or separating sandwich refuses the click.
    if (state_ != State::idle && state_ != State::waddling) return false;
    clearViraze();
    enter(State::clickJiggle);
    return true;
}

bool PeanutButterJellyCombinedModel::beginSeparation() {
    if (!canBeginSeparation()) return false;
    // Motion stops so nothing carries the body during the sag.
    velocity_ = {};
    clearViraze();
    enter(State::separating);
    separationPhase_ = Phase::sag;
    return true;
}

void PeanutButterJellyCombinedModel::grab() {
    // A separation cannot be interrupted, so grabs, releases and impulses are ignored once it has
    // begun.
    if (isSeparating()) return;
    velocity_ = {};
    clearViraze();
    enter(State::grabbed);
}

void PeanutButterJellyCombinedModel::release(DesktopPoint velocity) {
    if (isSeparating()) return;
    velocity_ = velocity;
    clearViraze();
    enter(State::flying);
}

void PeanutButterJellyCombinedModel::applyContactImpulse(DesktopPoint impulse) {
    if (isSeparating()) return;
    // In flight an impulse replaces the velocity outright, with no threshold.
    if (state_ == State::flying) {
        velocity_ = impulse;
        return;
    }
    const double length = std::hypot(impulse.x, impulse.y);
    // On the ground, non-finite impulses or ones shorter than minimumContactImpulse are ignored;
    // any other impulse throws it like a release.
    if (!std::isfinite(length) || length < minimumContactImpulse) return;
    release(impulse);
}

DesktopPoint PeanutButterJellyCombinedModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // A step that is not positive after the host's clamp changes nothing and moves nothing.
    if (dt <= 0) return {};
    switch (state_) {
    case State::idle:
        // The viraze runs down even while standing still.
        if (virazeRemaining_ > 0) {
            virazeRemaining_ = std::max(virazeRemaining_ - dt, 0.0);
            // Remnants below the slack snap to zero, so the pose ends instead of lingering on
            // rounding leftovers.
            if (virazeRemaining_ < timerSlack) virazeRemaining_ = 0;
            prefersVirazePose_ = virazeRemaining_ > 0;
        } else {
            prefersVirazePose_ = false;
        }
        // Standing still freezes the idle clock, so no waddle begins, but the viraze above still
        // runs down.
        if (standStill_) return {};
        stateElapsed_ += dt;
        if (reached(stateElapsed_, tuning_.idleDuration)) {
            // Only the sign matters: zero or a positive draw faces right.
            facing_ = chooseFacing_() < 0 ? -1 : 1;
            enter(State::waddling);
        }
        return {};
    case State::waddling: {
        if (standStill_) {
            enter(State::idle);
            return {};
        }
        stateElapsed_ += dt;
        // The frame alternates 0 and 1 every 0.28 s. At 0.6 s, floor(2.14) = 2 gives frame 0; at
        // 0.3 s, floor(1.07) = 1 gives frame 1.
        const double frames = std::floor(stateElapsed_ / waddleFrameDuration + timerSlack);
        waddleFrame_ = static_cast<int>(std::fmod(frames, 2.0));
        if (reached(stateElapsed_, tuning_.waddleDuration)) {
            enter(State::idle);
            return {};
        }
        // Only horizontal motion: at 22 pt/s facing left, a 0.05 s step moves -1.1 pt.
        return {dt * tuning_.waddleSpeed * facing_, 0};
    }
    case State::grabbed: return {};
    case State::flying:
        // Nothing here ends the flight; the state changes only when landing is entered through
        // enterLanding().
        velocity_.y += tuning_.gravity * dt;
        // Horizontal speed decays by (1 - drag)^dt, so the default keeps 98% per second however
        // the time is split into ticks. A drag above 1 clamps to 0 and stops the horizontal
        // motion.
        velocity_.x *= std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
        return {dt * velocity_.x, dt * velocity_.y};
    case State::landing:
        stateElapsed_ += dt;
        if (reached(stateElapsed_, tuning_.landingDuration)) enter(State::idle);
        return {};
    case State::clickJiggle:
        stateElapsed_ += dt;
        if (reached(stateElapsed_, tuning_.clickJiggleDuration)) enter(State::idle);
        return {};
    case State::separating:
        stateElapsed_ += dt;
        // At most one phase change per step, each restarting the clock. Once complete, the phase
        // stays there and nothing in this model leaves it.
        if (separationPhase_ == Phase::sag && reached(stateElapsed_, tuning_.sagDuration)) {
            separationPhase_ = Phase::breakSeam;
            stateElapsed_ = 0;
        } else if (separationPhase_ == Phase::breakSeam && reached(stateElapsed_, tuning_.breakDuration)) {
            separationPhase_ = Phase::complete;
            stateElapsed_ = 0;
        }
        return {};
    }
    return {};
}

void PeanutButterJellyCombinedModel::hitHorizontalBoundary() {
    if (state_ == State::waddling) {
        // A waddle turns around at a wall. In flight the horizontal speed reverses and keeps 30%:
        // 200 pt/s becomes -60.
        facing_ = -facing_;
    } else if (state_ == State::flying) {
        velocity_.x *= wallBounce;
    }
}

void PeanutButterJellyCombinedModel::enterLanding() {
    enter(State::landing);
}

void PeanutButterJellyCombinedModel::setStandStillEnabled(bool enabled) {
    // Repeating the current setting does nothing.
    if (enabled == standStill_) return;
    standStill_ = enabled;
    // Turning it off only clears the flag; the idle clock resumes where it stood.
    if (!enabled) return;
    if (state_ == State::waddling) enter(State::idle);
    velocity_ = {};
}

void PeanutButterJellyCombinedModel::faceToward(double horizontalDirection) {
    facing_ = GlimmetDragFacing::tolerantFacing(static_cast<int>(facing_), horizontalDirection);
}

}  // namespace glimmets

/*
 * Runs the Guitarist's per-frame simulation. step clamps the time delta, then advances flight, the
 * landing countdown, or, when idle, the ambient-mode rotation and the pause/walk cycle that
 * produces horizontal motion. grab, release and contact impulses switch state and reset the ground
 * cycle, cancelling a visual performance on the way. The performance lives in track_, which falls
 * back on the foundation profile; while it is preparing or active, each step reconciles it against
 * the monotonic clock and ground motion stays at zero. Every random value comes from randomUnit_,
 * in the order the calls below consume it.
 */
#include "GuitaristModel.h"

#include "Characters/Guitarist/GuitaristFoundationProfile.h"
#include "Characters/Guitarist/GuitaristPsychosocialProfile.h"
#include "Foundation/GlimmetMonotonicClock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glimmets {

namespace {

// Upper bound in seconds on one step's dt; a 0.2 s frame gap is simulated as 0.05 s, which limits
// how far one step can move the body.
constexpr double maximumStep = 0.05;
// Chance that a new walk reverses the facing, checked once per beginWalk.
constexpr double turnChance = 0.35;
constexpr double defaultHeadbangIntensity = 0.45;

}  // namespace

// An empty UnitRandom is replaced by the system generator; the body can already draw from
// randomUnit_ because all members are initialised before it runs.
GuitaristModel::GuitaristModel(GuitaristTuning tuning, UnitRandom randomUnit)
    : GlimmetSteeredWalkingBody(GuitaristState::idle),
      tuning_(tuning),
      track_(GuitaristFoundationProfile::profile()),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(&motion::systemUnitRandom)) {
    // groundPhase_ starts as paused, so this first length is a pause length.
    groundPhaseDuration_ = draw(tuning_.pauseDurationMin, tuning_.pauseDurationMax);
    ambientModeDuration_ = draw(tuning_.ambientModeDurationMin, tuning_.ambientModeDurationMax);
    facing_ = randomUnit_() < 0.5 ? -1 : 1;
}

// Bounds may come in either order: draw(3.5, 1.2) with a unit of 0.5 gives 2.35. When lo < hi
// fails, as with equal bounds, it returns lo and consumes no random number.
double GuitaristModel::draw(double a, double b) {
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    if (!(lo < hi)) return lo;
    return lo + (hi - lo) * randomUnit_();
}

bool GuitaristModel::isVisualPerformancePreparingOrActive() const {
    const VisualPerformanceSessionPhase phase = performancePhase();
    return phase == VisualPerformanceSessionPhase::preparing || phase == VisualPerformanceSessionPhase::active;
}

GuitaristChoreographyMode GuitaristModel::effectiveChoreographyMode() const {
    return isHeadbangEnabled_ ? GuitaristChoreographyMode::high : ambientMode_;
}

// Returns 0 outside landing, or when landingDuration is not positive, which avoids dividing by
// zero; 0.14 s into 0.28 s gives 0.5.
double GuitaristModel::landingProgress() const {
    if (state_ != GuitaristState::landing || !(tuning_.landingDuration > 0)) return 0;
    return std::clamp(stateElapsed_ / tuning_.landingDuration, 0.0, 1.0);
}

bool GuitaristModel::wantsGroundMotion() const {
    return state_ == GuitaristState::idle && groundPhase_ == GroundPhase::walking && !isHeadbangEnabled_ &&
           !isVisualPerformancePreparingOrActive() && !standStill_;
}

// Grabbed and flying fall through to the all-false, zero presentation; landing carries its 0-to-1
// progress.
GlimmetPresentation GuitaristModel::presentation() const {
    switch (state_) {
    case GuitaristState::landing: return {false, true, landingProgress()};
    case GuitaristState::idle: return {false, true, 1};
    case GuitaristState::grabbed:
    case GuitaristState::flying: break;
    }
    return {false, false, 0};
}

// Any performance, headbang or non-idle state asks for realtime; only plain idle walking or
// pausing is active.
GlimmetActivityClass GuitaristModel::simulationActivityClass() const {
    if (isVisualPerformancePreparingOrActive() || isHeadbangEnabled_ || state_ != GuitaristState::idle) {
        return GlimmetActivityClass::realtime;
    }
    return GlimmetActivityClass::active;
}

void GuitaristModel::startPause() {
    groundPhase_ = GroundPhase::paused;
    groundElapsed_ = 0;
    groundPhaseDuration_ = draw(tuning_.pauseDurationMin, tuning_.pauseDurationMax);
}

void GuitaristModel::beginWalk() {
    groundPhase_ = GroundPhase::walking;
    groundElapsed_ = 0;
    groundPhaseDuration_ = draw(tuning_.walkDurationMin, tuning_.walkDurationMax);
    if (randomUnit_() < turnChance) facing_ = -facing_;
}

// Candidates are the two modes other than current, in low, medium, high order. floor(unit * 2)
// maps [0, 0.5) to the first and [0.5, 1) to the second; for current medium and unit 0.7 this
// gives high.
GuitaristChoreographyMode GuitaristModel::nextAmbientMode(GuitaristChoreographyMode current, double unit) {
    using Mode = GuitaristChoreographyMode;
    Mode candidates[2]{};
    int count = 0;
    for (Mode mode : {Mode::low, Mode::medium, Mode::high}) {
        if (mode != current) candidates[count++] = mode;
    }
    // A unit of exactly 1 (the shared generator may return it) wraps to the first candidate.
    const double index = std::fmod(std::floor(unit * 2), 2.0);
    return index == 1 ? candidates[1] : candidates[0];
}

// The pose clock runs even while headbanging, but the mode timer is frozen then. On expiry, the
// new duration is drawn before the next mode.
void GuitaristModel::advanceAmbient(double dt) {
    ambientPoseClock_ += dt;
    if (isHeadbangEnabled_) return;
    ambientModeElapsed_ += dt;
    if (ambientModeElapsed_ >= ambientModeDuration_) {
        ambientModeElapsed_ = 0;
        ambientModeDuration_ = draw(tuning_.ambientModeDurationMin, tuning_.ambientModeDurationMax);
        ambientMode_ = nextAmbientMode(ambientMode_, randomUnit_());
    }
}

// A performance or headbang returns before the timer advances, so the pause resumes where it
// stood. The frame that ends a pause starts the walk but moves nothing. A walking frame of 0.016 s
// at speed 42 facing -1 moves -0.672 points.
DesktopPoint GuitaristModel::groundMotion(double dt) {
    if (isHeadbangEnabled_ || isVisualPerformancePreparingOrActive()) return {};
    if (standStill_) {
        if (groundPhase_ == GroundPhase::walking) startPause();
        return {};
    }
    groundElapsed_ += dt;
    if (groundPhase_ == GroundPhase::paused) {
        if (groundElapsed_ >= groundPhaseDuration_) beginWalk();
        return {};
    }
    if (groundElapsed_ < groundPhaseDuration_) return {dt * tuning_.walkSpeed * facing_, 0};
    startPause();
    return {};
}

// Reconciling comes before the dt check, so even a zero or NaN delta keeps the performance in
// sync. A negative or NaN delta becomes 0 and returns no motion and no state change.
DesktopPoint GuitaristModel::step(double deltaTime) {
    if (isVisualPerformancePreparingOrActive()) reconcileVisualPerformance(GlimmetMonotonicClock::now());
    const double dt = std::isnan(deltaTime) ? 0 : std::clamp(deltaTime, 0.0, maximumStep);
    if (!(dt > 0)) return {};
    switch (state_) {
    case GuitaristState::flying: {
        // Gravity is applied before the displacement, so this step already moves with the updated
        // speed; at dt 0.05 the vertical speed drops by 85.
        velocity_.y += tuning_.gravity * dt;
        // The speed keeps a (1 - drag)^dt share. A drag of 1 or more clamps the base to 0, which
        // stops horizontal motion.
        velocity_.x *= std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
        return {velocity_.x * dt, velocity_.y * dt};
    }
    case GuitaristState::landing:
        stateElapsed_ += dt;
        // In this file only enterLanding leaves flight; landing ends by becoming idle with a fresh
        // pause.
        if (stateElapsed_ >= tuning_.landingDuration) {
            state_ = GuitaristState::idle;
            stateElapsed_ = 0;
            startPause();
        }
        return {};
    case GuitaristState::grabbed: return {};
    case GuitaristState::idle: advanceAmbient(dt); return groundMotion(dt);
    }
    return {};
}

// A flying body bounces back at 30% of its speed (200 becomes -60). A walking idle body turns
// around; a pause or stand-still ignores the wall.
void GuitaristModel::hitHorizontalBoundary() {
    if (state_ == GuitaristState::flying) {
        velocity_.x *= -0.3;
    } else if (state_ == GuitaristState::idle && wantsGroundMotion()) {
        facing_ = -facing_;
    }
}

void GuitaristModel::enterLanding() {
    state_ = GuitaristState::landing;
    stateElapsed_ = 0;
}

// Cancels whatever the performance phase and stops the ground cycle, so a later landing starts
// from a pause.
void GuitaristModel::grab() {
    cancelVisualPerformance(VisualPerformanceInterruptionReason::userGrab);
    state_ = GuitaristState::grabbed;
    stateElapsed_ = 0;
    groundPhase_ = GroundPhase::paused;
    groundElapsed_ = 0;
    velocity_ = {};
}

// A throw with a positive or negative x sets the facing; a zero or NaN x keeps the old facing.
void GuitaristModel::release(DesktopPoint velocity) {
    if (isVisualPerformancePreparingOrActive()) {
        cancelVisualPerformance(VisualPerformanceInterruptionReason::throwOrAirborne);
    }
    if (velocity.x != 0 && !std::isnan(velocity.x)) facing_ = velocity.x > 0 ? 1 : -1;
    velocity_ = velocity;
    state_ = GuitaristState::flying;
    stateElapsed_ = 0;
    groundPhase_ = GroundPhase::paused;
    groundElapsed_ = 0;
}

// In flight an impulse replaces the velocity whatever its size. Otherwise an impulse whose
// magnitude is below minimumContactImpulse, or NaN, is ignored; a stronger one cancels with its
// own reason and then throws like a release, even from grabbed.
void GuitaristModel::applyContactImpulse(DesktopPoint impulse) {
    if (state_ == GuitaristState::flying) {
        velocity_ = impulse;
        return;
    }
    if (!(std::hypot(impulse.x, impulse.y) >= minimumContactImpulse)) return;
    cancelVisualPerformance(VisualPerformanceInterruptionReason::higherPriorityInteraction);
    release(impulse);
}

// Repeated values do nothing. Switching off only clears the flag; the paused timer then resumes on
// the next idle step.
void GuitaristModel::setStandStillEnabled(bool enabled) {
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (!enabled) return;
    if (groundPhase_ == GroundPhase::walking) startPause();
    velocity_ = {};
}

// Switching off leaves the pause started at switch-on running from where it stood.
void GuitaristModel::setHeadbangEnabled(bool enabled) {
    if (enabled == isHeadbangEnabled_) return;
    isHeadbangEnabled_ = enabled;
    if (enabled) startPause();
}

void GuitaristModel::setHeadbangIntensity(double value) {
    headbangIntensity_ = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : defaultHeadbangIntensity;
}

// The shipped profile is read from disk and decoded on every call; any failure falls back to the
// foundation profile without reporting why.
bool GuitaristModel::beginVisualPerformance(double goEpoch, std::optional<double> visualOffset) {
    if (std::optional<VisualPerformanceProfile> shipped = GuitaristPsychosocialProfile::profileIfAvailable()) {
        return beginPerformance(*shipped, goEpoch, visualOffset);
    }
    return beginFoundationPerformance(goEpoch, visualOffset);
}

bool GuitaristModel::beginFoundationPerformance(double goEpoch, std::optional<double> visualOffset) {
    return beginPerformance(GuitaristFoundationProfile::profile(), goEpoch, visualOffset);
}

// Grabbed or flying answers false before anything is loaded. A load that succeeded is not undone
// here if the offset or prepare step fails.
bool GuitaristModel::beginPerformance(const VisualPerformanceProfile& profile, double goEpoch,
                                      std::optional<double> visualOffset) {
    if (state_ != GuitaristState::idle && state_ != GuitaristState::landing) return false;
    if (!track_.load(profile, GuitaristFoundationProfile::profile())) return false;
    if (visualOffset && !track_.runtime().setVisualOffset(*visualOffset)) return false;
    return track_.prepare(goEpoch);
}

bool GuitaristModel::reconcileVisualPerformance(double now) {
    return track_.reconcile(now);
}

// A finite offset always answers true; the reconcile at now lets the snapshot reflect the new
// offset.
bool GuitaristModel::setVisualPerformanceOffset(double offset, double now) {
    if (!std::isfinite(offset)) return false;
    track_.runtime().setVisualOffset(offset);
    reconcileVisualPerformance(now);
    return true;
}

void GuitaristModel::stopVisualPerformance() {
    track_.stop(GlimmetMonotonicClock::now());
}

void GuitaristModel::cancelVisualPerformance(VisualPerformanceInterruptionReason reason) {
    track_.cancel(reason, GlimmetMonotonicClock::now());
}

void GuitaristModel::resetVisualPerformance() {
    track_.reset();
}

}  // namespace glimmets

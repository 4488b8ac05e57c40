/*
 * Runs the Guitar's body as a four-state machine driven by the host through step, grab, release,
 * contact impulses, land and boundary hits. It also holds one performance track, and the begin,
 * reconcile, stop, cancel and reset calls forward to it. step clamps its time slice and reconciles
 * a preparing or active performance against the monotonic clock first; after that it advances only
 * flight and the landing squash. A performance can begin only from idle or landing, and any call
 * that puts the Guitar in a hand or the air cancels it. state_ and velocity_ are inherited from
 * the body behaviour base.
 */
#include "Characters/Guitar/GuitarModel.h"

#include "Characters/Guitar/GuitarProfiles.h"
#include "Foundation/GlimmetMonotonicClock.h"
#include "Motion/GlimmetPhaseTimer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glimmets {

namespace {

// Longest time slice one step simulates, so a one-second stall advances flight by only 0.05 s and
// cannot fling the body across the desktop.
constexpr double maximumStep = 0.05;
// Factor for the horizontal speed on a side-wall hit: it reverses the direction and keeps 30 %, so
// 200 becomes -60.
constexpr double boundaryBounce = -0.3;

}  // namespace

// The track starts out loaded with the foundation profile, so the runtime and profile accessors
// have something to report before any begin.
GuitarModel::GuitarModel(GuitarTuning tuning) : tuning_(tuning), track_(GuitarFoundationProfile::profile()) {}

double GuitarModel::landingProgress() const {
    // Outside landing, or with a zero, negative or NaN duration, there is no squash to report; the
    // negated comparison also rejects NaN.
    if (state_ != GuitarState::landing || !(tuning_.landingDuration > 0)) return 0;
    const double progress = stateElapsed_ / tuning_.landingDuration;
    if (!(progress > 0)) return 0;  // also not a number
    // Clamped so a step that overshoots the duration still reports 1; 0.11 s into a 0.22 s landing
    // gives 0.5.
    return std::min(progress, 1.0);
}

bool GuitarModel::isVisualPerformancePreparingOrActive() const {
    const VisualPerformanceSessionPhase phase = performancePhase();
    return phase == VisualPerformanceSessionPhase::preparing || phase == VisualPerformanceSessionPhase::active;
}

GlimmetPresentation GuitarModel::presentation() const {
    switch (state_) {
    case GuitarState::idle: return {false, true, 1};
    case GuitarState::landing: return {false, true, landingProgress()};
    case GuitarState::grabbed:
    case GuitarState::flying: break;
    }
    return {false, false, 0};
}

GlimmetActivityClass GuitarModel::simulationActivityClass() const {
    // A countdown or a running performance counts as realtime even while the Guitar stands, as
    // does every state other than idle.
    if (isVisualPerformancePreparingOrActive() || state_ != GuitarState::idle) return GlimmetActivityClass::realtime;
    return GlimmetActivityClass::idle;
}

DesktopPoint GuitarModel::step(double deltaTime) {
    // NaN and negative slices become 0, and infinity clamps to maximumStep, so a bad slice can
    // still reconcile but never moves the body.
    const double dt = std::isnan(deltaTime) ? 0 : std::clamp(deltaTime, 0.0, maximumStep);
    // Reconciled before the zero-slice return, so even an empty step moves the performance on by
    // the clock rather than by summed slices.
    if (isVisualPerformancePreparingOrActive()) reconcileVisualPerformance(GlimmetMonotonicClock::now());
    if (!(dt > 0)) return {};
    switch (state_) {
    case GuitarState::flying:
        return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case GuitarState::landing:
        // When the landing time is used up the Guitar stands again; idle and grabbed bodies report
        // no movement.
        if (phaseTimeUp(stateElapsed_, dt, tuning_.landingDuration)) state_ = GuitarState::idle;
        return {};
    case GuitarState::idle:
    case GuitarState::grabbed: return {};
    }
    return {};
}

void GuitarModel::hitHorizontalBoundary() {
    // Only a flying body bounces; a held or standing one ignores side walls.
    if (state_ == GuitarState::flying) velocity_.x *= boundaryBounce;
}

void GuitarModel::land() {
    // Only a flying body can land. Zeroing the velocity and the timer starts the squash from
    // progress 0.
    if (state_ != GuitarState::flying) return;
    velocity_ = {};
    state_ = GuitarState::landing;
    stateElapsed_ = 0;
}

void GuitarModel::grab() {
    // Cancelled without first checking the phase, unlike release, which checks before cancelling.
    cancelVisualPerformance(VisualPerformanceInterruptionReason::userGrab);
    state_ = GuitarState::grabbed;
    stateElapsed_ = 0;
    velocity_ = {};
}

void GuitarModel::release(DesktopPoint velocity) {
    if (isVisualPerformancePreparingOrActive()) {
        cancelVisualPerformance(VisualPerformanceInterruptionReason::throwOrAirborne);
    }
    velocity_ = velocity;
    state_ = GuitarState::flying;
    stateElapsed_ = 0;
}

void GuitarModel::applyContactImpulse(DesktopPoint impulse) {
    const bool flying = state_ == GuitarState::flying;
    // Only when takeImpulse accepts the impulse does the Guitar launch, with the impulse itself as
    // its new velocity.
    if (!GlimmetBodyMotion::takeImpulse(flying, velocity_, impulse, minimumContactImpulse)) return;
    // Cancelled here before release, so the contact reason is the one passed first, not the throw
    // reason.
    cancelVisualPerformance(VisualPerformanceInterruptionReason::higherPriorityInteraction);
    release(impulse);
}

bool GuitarModel::beginVisualPerformance(double goEpoch) {
    return beginPerformance(GuitarIntroVisualProfile::profile(), goEpoch);
}

bool GuitarModel::beginFoundationPerformance(double goEpoch) {
    return beginPerformance(GuitarFoundationProfile::profile(), goEpoch);
}

bool GuitarModel::beginPerformance(const VisualPerformanceProfile& profile, double goEpoch) {
    // A grabbed or flying body refuses. A failed load or prepare also answers false, and the
    // countdown then does not start.
    if (state_ != GuitarState::idle && state_ != GuitarState::landing) return false;
    if (!track_.load(profile, GuitarFoundationProfile::profile())) return false;
    return track_.prepare(goEpoch);
}

bool GuitarModel::reconcileVisualPerformance(double now) {
    return track_.reconcile(now);
}

void GuitarModel::stopVisualPerformance() {
    track_.stop(GlimmetMonotonicClock::now());
}

void GuitarModel::cancelVisualPerformance(VisualPerformanceInterruptionReason reason) {
    track_.cancel(reason, GlimmetMonotonicClock::now());
}

void GuitarModel::resetVisualPerformance() {
    track_.reset();
}

}  // namespace glimmets

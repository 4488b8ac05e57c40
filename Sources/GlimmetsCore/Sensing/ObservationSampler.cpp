/*
 * Runs the sampler's state machine. Notes of pointer, geometry and contact activity move it into
 * an active state and pull the next due time forward. sampleIfDue, called on each check, both
 * reports whether a sample is due and retires activity back to idle. Pointer and geometry activity
 * end through quiet checks inside sampleIfDue, while pointer-up and contact end pass through
 * settling, which ends only at a due check after the settling duration. enable and then
 * baselineTaken must come first; until a baseline is taken nothing is due.
 */
#include "Sensing/ObservationSampler.h"

#include <algorithm>

namespace glimmets {

namespace {

// Slack of the quiet-period test, so that steps of exactly the settling duration end it.
constexpr double quietSlack = 0.000001;

}  // namespace

// The final return is reached only for a value outside the listed enumerators.
std::optional<double> ObservationSamplingPolicy::interval(ObservationActivityState state) const {
    switch (state) {
    case ObservationActivityState::disabled:
    case ObservationActivityState::baseline: return std::nullopt;
    case ObservationActivityState::idle: return idleInterval;
    case ObservationActivityState::pointerActive:
    case ObservationActivityState::geometryActive:
    case ObservationActivityState::contactActive:
    case ObservationActivityState::settling: return activeInterval;
    }
    return std::nullopt;
}

bool ObservationSampler::observing() const {
    return state_ != ObservationActivityState::disabled && state_ != ObservationActivityState::baseline;
}

// An active state only ever brings a pending due time earlier.
void ObservationSampler::pullDue(double t) {
    // Example: with the default active interval of 0.1, activity at 5.0 moves a due time of 5.9 to
    // 5.1, but leaves a due time of 5.05 as it is.
    const double due = t + policy.activeInterval;
    nextDue_ = nextDue_ ? std::min(*nextDue_, due) : due;
}

void ObservationSampler::activate(ObservationActivityState state, double t) {
    state_ = state;
    settlingSince_.reset();
    stableSince_.reset();
    pullDue(t);
}

bool ObservationSampler::enable(double) {
    if (state_ != ObservationActivityState::disabled) return false;
    state_ = ObservationActivityState::baseline;
    nextDue_.reset();
    settlingSince_.reset();
    stableSince_.reset();
    return true;
}

void ObservationSampler::baselineTaken(double t) {
    if (state_ != ObservationActivityState::baseline) return;
    state_ = ObservationActivityState::idle;
    nextDue_ = t + policy.idleInterval;
}

// A press does not override geometry or contact activity; from those states, and from disabled or
// baseline, it changes nothing.
void ObservationSampler::notePointerDown(double t) {
    if (state_ == ObservationActivityState::idle || state_ == ObservationActivityState::pointerActive ||
        state_ == ObservationActivityState::settling) {
        activate(ObservationActivityState::pointerActive, t);
    }
}

void ObservationSampler::notePointerDrag(double t) { notePointerDown(t); }

void ObservationSampler::notePointerUp(double t) {
    if (state_ != ObservationActivityState::pointerActive) return;
    state_ = ObservationActivityState::settling;
    settlingSince_ = t;
    stableSince_.reset();
    pullDue(t);
}

// Any observing state switches to geometryActive, settling and contactActive included.
void ObservationSampler::noteGeometryChanged(double t) {
    if (observing()) activate(ObservationActivityState::geometryActive, t);
}

void ObservationSampler::noteContact(bool active, double t) {
    if (active) {
        if (observing()) activate(ObservationActivityState::contactActive, t);
        return;
    }
    // Only the end of a contact leads to settling from here; a contact end in any other state is
    // ignored.
    if (state_ != ObservationActivityState::contactActive) return;
    state_ = ObservationActivityState::settling;
    settlingSince_ = t;
    pullDue(t);
}

void ObservationSampler::disable() {
    state_ = ObservationActivityState::disabled;
    nextDue_.reset();
    settlingSince_.reset();
    stableSince_.reset();
}

bool ObservationSampler::sampleIfDue(double t, bool geometryChanged) {
    if (!observing()) return false;
    if (geometryChanged) {
        activate(ObservationActivityState::geometryActive, t);
    } else if (state_ == ObservationActivityState::pointerActive || state_ == ObservationActivityState::geometryActive) {
        // The quiet period starts at the first check without a change, not when the state began.
        if (!stableSince_) {
            stableSince_ = t;
        } else if (policy.settlingDuration <= (t - *stableSince_) + quietSlack) {
            // Leaving for idle reports a sample only if one was already due, and schedules the
            // next sample one idle interval from now.
            const bool wasDue = nextDue_ && *nextDue_ <= t;
            state_ = ObservationActivityState::idle;
            nextDue_ = t + policy.idleInterval;
            stableSince_.reset();
            return wasDue;
        }
    }
    if (!nextDue_ || t < *nextDue_) return false;
    // Settling ends only here, at a due check once the settling duration has passed since the
    // activity ended. Until then it samples at the active interval.
    if (state_ == ObservationActivityState::settling && settlingSince_ && policy.settlingDuration <= t - *settlingSince_) {
        state_ = ObservationActivityState::idle;
        nextDue_ = t + policy.idleInterval;
    } else {
        // The next due time counts from this check, not from the missed due time. Example: idle,
        // due at 5.0, checked at 5.2 with a 1 s interval, gives a next due time of 6.2.
        nextDue_ = t + (state_ == ObservationActivityState::idle ? policy.idleInterval : policy.activeInterval);
    }
    return true;
}

}  // namespace glimmets

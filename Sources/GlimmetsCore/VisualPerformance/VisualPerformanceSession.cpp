/*
 * Turns clock readings that the caller passes in into a position on one performance's timeline.
 * `prepare` arms a run with a new generation and a go time. `reconcile`, called each frame with
 * the current time and the timeline duration, moves preparing to active once the go time is
 * reached and active to completed once the position reaches the duration. `stop`, `cancel` and
 * `reset` clear the go time, so no position is reported until `prepare` runs again. Every snapshot
 * is built by `report` from the current fields.
 */
#include "VisualPerformance/VisualPerformanceSession.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

using Phase = VisualPerformanceSessionPhase;

bool VisualPerformanceSession::prepare(double goEpoch, double visualOffset) {
    if (!std::isfinite(goEpoch) || !std::isfinite(visualOffset)) return false;
    // The count goes up even when re-preparing a run that is still active, so snapshots from the
    // older run can be told apart by their generation.
    ++generation_;  // unsigned: wraps to 0 after the largest value
    goEpoch_ = goEpoch;
    visualOffset_ = visualOffset;
    lastInterruptionReason_.reset();
    phase_ = Phase::preparing;
    return true;
}

bool VisualPerformanceSession::setVisualOffset(double offset) {
    if (!std::isfinite(offset)) return false;
    visualOffset_ = offset;
    return true;
}

VisualPerformanceSessionSnapshot VisualPerformanceSession::reconcile(double now, double duration) {
    // Bad input leaves the phase untouched and reports it with neither a position nor a countdown.
    if (!std::isfinite(now) || !std::isfinite(duration) || !(duration > 0)) return report();
    switch (phase_) {
        case Phase::idle:
        case Phase::stopped:
        case Phase::cancelled:
            return report();
        case Phase::completed:
            return report(duration);
        case Phase::preparing:
            // With go at 10 and now at 7.5, this reports a countdown of 2.5 and no position.
            if (goEpoch_ && now < *goEpoch_) return report(std::nullopt, std::max(0.0, *goEpoch_ - now));
            if (goEpoch_) phase_ = Phase::active;  // the frame that reaches the go time already has a position
            break;
        case Phase::active:
            break;
    }
    // Preparing or active without a go time has lost its run.
    if (!goEpoch_) {
        // This leaves the phase cancelled with reason teardown, so the snapshot shows why the run
        // ended.
        cancel(VisualPerformanceInterruptionReason::teardown);
        return report();
    }
    // A negative offset holds the start for that long after the go time.
    const double position = std::max(0.0, now - *goEpoch_ + visualOffset_);
    // A position equal to the duration also completes. With a duration of 4 and a position of 4,
    // the session reports completed at 4.
    if (!(position < duration)) {
        phase_ = Phase::completed;
        return report(duration);
    }
    return report(position);
}

void VisualPerformanceSession::stop() {
    if (phase_ == Phase::idle) return;
    phase_ = Phase::stopped;
    goEpoch_.reset();
    // A stopped run reports no interruption reason, even if it was cancelled earlier.
    lastInterruptionReason_.reset();
}

void VisualPerformanceSession::cancel(VisualPerformanceInterruptionReason reason) {
    if (phase_ == Phase::idle) return;
    phase_ = Phase::cancelled;
    goEpoch_.reset();
    lastInterruptionReason_ = reason;
}

void VisualPerformanceSession::reset() {
    phase_ = Phase::idle;
    goEpoch_.reset();
    // `generation_` is left alone, so the next prepare continues the count.
    visualOffset_ = 0;
    lastInterruptionReason_.reset();
}

VisualPerformanceSessionSnapshot VisualPerformanceSession::report(std::optional<double> position,
                                                                  std::optional<double> countdown) const {
    return {phase_, generation_, position, countdown, visualOffset_};
}

}  // namespace glimmets

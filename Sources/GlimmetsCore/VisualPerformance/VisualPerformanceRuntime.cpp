/*
 * Ties one profile to one session and one index. The runtime turns clock time into session state
 * and, while the session is active with a position, turns that position into the cues that hold.
 * The track owns a runtime plus the last report and tells a caller whether each reconcile changed
 * anything. The expected order is prepare, then repeated reconciles; stop or cancel is followed by
 * a reconcile.
 */
#include "VisualPerformance/VisualPerformanceRuntime.h"

#include <cmath>
#include <exception>
#include <utility>

namespace glimmets {

VisualPerformanceRuntime::VisualPerformanceRuntime(VisualPerformanceProfile profile)
    : profile_(std::move(profile)), index_(profile_) {
    applyDefaultOffset();
}

VisualPerformanceRuntimeSnapshot VisualPerformanceRuntime::reconcile(double now) {
    // Performance stays empty unless the session is active with a position.
    VisualPerformanceRuntimeSnapshot snapshot{session_.reconcile(now, profile_.duration), std::nullopt};
    if (snapshot.session.phase == VisualPerformanceSessionPhase::active && snapshot.session.position) {
        snapshot.performance = index_.snapshot(*snapshot.session.position);
    }
    return snapshot;
}

void VisualPerformanceRuntime::reconcileInto(double now, VisualPerformanceRuntimeSnapshot& into) {
    into.session = session_.reconcile(now, profile_.duration);
    if (into.session.phase == VisualPerformanceSessionPhase::active && into.session.position) {
        // Emplaced only when empty, so an existing snapshot's storage is reused.
        if (!into.performance) into.performance.emplace();
        index_.snapshotInto(*into.session.position, *into.performance);
    } else {
        into.performance.reset();
    }
}

void VisualPerformanceRuntime::reset() {
    session_.reset();
    applyDefaultOffset();
}

void VisualPerformanceRuntime::applyDefaultOffset() {
    // A non-finite offset is skipped, leaving the session's own offset.
    if (profile_.defaultVisualOffset && std::isfinite(*profile_.defaultVisualOffset)) {
        session_.setVisualOffset(*profile_.defaultVisualOffset);
    }
}

bool VisualPerformanceTrack::load(const VisualPerformanceProfile& profile, const VisualPerformanceProfile& fallback) {
    try {
        // Assignment happens only after construction succeeds, so a throwing profile leaves
        // runtime_ as it was.
        runtime_ = VisualPerformanceRuntime(profile);
        return true;
    } catch (const std::exception&) {
        // With the same id as the fallback there is no second attempt.
        if (profile.id == fallback.id) return false;
    }
    try {
        runtime_ = VisualPerformanceRuntime(fallback);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool VisualPerformanceTrack::prepare(double goEpoch) {
    if (!runtime_.prepare(goEpoch)) return false;
    snapshot_.reset();
    return true;
}

bool VisualPerformanceTrack::reconcile(double now) {
    runtime_.reconcileInto(now, scratch_);
    if (!snapshot_) {
        // The first reconcile after a prepare or reset always counts as a change.
        snapshot_ = scratch_;
        return true;
    }
    const bool changed = *snapshot_ != scratch_;
    // The swap leaves the older report in scratch_, whose storage the next reconcileInto
    // overwrites.
    std::swap(*snapshot_, scratch_);
    return changed;
}

void VisualPerformanceTrack::stop(double now) {
    runtime_.stop();
    // Reconciling right away stores the stopped state as the report.
    reconcile(now);
}

void VisualPerformanceTrack::cancel(VisualPerformanceInterruptionReason reason, double now) {
    runtime_.cancel(reason);
    reconcile(now);
}

void VisualPerformanceTrack::reset() {
    runtime_.reset();
    snapshot_.reset();
}

}  // namespace glimmets

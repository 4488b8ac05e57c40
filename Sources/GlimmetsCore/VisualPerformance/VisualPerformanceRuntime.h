#pragma once

#include "VisualPerformance/VisualPerformanceProfileIndex.h"
#include "VisualPerformance/VisualPerformanceSession.h"

#include <optional>

namespace glimmets {

struct VisualPerformanceRuntimeSnapshot {
    VisualPerformanceSessionSnapshot session;
    // The cues that hold; present exactly while the session is active with a position.
    std::optional<VisualPerformanceSnapshot> performance;

    bool operator==(const VisualPerformanceRuntimeSnapshot&) const = default;
};

// One validated profile played by one session: a performer makes a fresh runtime for every
// performance and reconciles it with the monotonic clock on each step while it counts down or runs.
class VisualPerformanceRuntime {
public:
    // Throws the validator's first error and makes no runtime. Starts idle with the profile's default
    // offset (0 when it has none).
    explicit VisualPerformanceRuntime(VisualPerformanceProfile profile);

    const VisualPerformanceProfile& profile() const { return profile_; }
    const VisualPerformanceSession& session() const { return session_; }

    // The session's prepare with its current offset.
    bool prepare(double goEpoch) { return session_.prepare(goEpoch, session_.visualOffset()); }
    VisualPerformanceRuntimeSnapshot reconcile(double now);
    // The same report written over `into`, reusing its storage (see VisualPerformanceProfileIndex).
    void reconcileInto(double now, VisualPerformanceRuntimeSnapshot& into);
    void stop() { session_.stop(); }
    void cancel(VisualPerformanceInterruptionReason reason) { session_.cancel(reason); }
    bool setVisualOffset(double offset) { return session_.setVisualOffset(offset); }
    // The session's reset, then back to the profile's default offset.
    void reset();

private:
    void applyDefaultOffset();

    VisualPerformanceProfile profile_;
    VisualPerformanceSession session_;
    VisualPerformanceProfileIndex index_;
};

// A performer's one performance and the last report it stored. A reconcile writes the new report over
// the previous one's storage, so the frame path reuses it.
class VisualPerformanceTrack {
public:
    // Throws as the runtime does.
    explicit VisualPerformanceTrack(VisualPerformanceProfile profile) : runtime_(std::move(profile)) {}

    VisualPerformanceRuntime& runtime() { return runtime_; }
    const VisualPerformanceRuntime& runtime() const { return runtime_; }
    const std::optional<VisualPerformanceRuntimeSnapshot>& snapshot() const { return snapshot_; }

    // A fresh runtime of `profile`, else of `fallback` when `profile` does not validate (unless it bears
    // the fallback's id); false, the runtime untouched, when neither does.
    bool load(const VisualPerformanceProfile& profile, const VisualPerformanceProfile& fallback);
    // Prepares the runtime to go at `goEpoch` and forgets the stored report; false (nothing forgotten)
    // when the session refuses.
    bool prepare(double goEpoch);
    // Stores the runtime's report at `now`; true when it differs from the stored one or none was stored.
    bool reconcile(double now);
    // The runtime's stop or cancel, then a reconcile at `now`.
    void stop(double now);
    void cancel(VisualPerformanceInterruptionReason reason, double now);
    // The runtime's reset, and no stored report.
    void reset();

private:
    VisualPerformanceRuntime runtime_;
    std::optional<VisualPerformanceRuntimeSnapshot> snapshot_;
    VisualPerformanceRuntimeSnapshot scratch_{};
};

}  // namespace glimmets

#pragma once

#include "VisualPerformance/VisualPerformanceProfile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace glimmets {

// The cue that holds on each lane; lanes without one are empty. One fixed slot per lane, so a lookup
// never allocates for it.
class VisualPerformanceActiveCues {
public:
    const std::optional<VisualPerformanceCue>& operator[](VisualPerformanceLane lane) const {
        return slots_[static_cast<std::size_t>(lane)];
    }
    std::optional<VisualPerformanceCue>& operator[](VisualPerformanceLane lane) {
        return slots_[static_cast<std::size_t>(lane)];
    }
    // The number of lanes that have a cue.
    std::size_t count() const;
    bool empty() const { return count() == 0; }

    bool operator==(const VisualPerformanceActiveCues&) const = default;

private:
    std::array<std::optional<VisualPerformanceCue>, visualPerformanceLaneCount> slots_{};
};

// What a profile shows at one moment of its timeline.
struct VisualPerformanceSnapshot {
    VisualPerformanceProfileID profileID;
    std::int64_t revision;
    double position;  // the moment looked up, within [0, duration]
    VisualPerformanceActiveCues activeCues;

    const std::optional<VisualPerformanceCue>& operator[](VisualPerformanceLane lane) const { return activeCues[lane]; }

    bool operator==(const VisualPerformanceSnapshot&) const = default;
};

struct VisualPerformanceLookup {
    VisualPerformanceSnapshot snapshot;
    int startTimeComparisons;  // what the lookup cost: one halving search per lane with cues
};

// A valid profile's cues grouped by lane, answering for any moment which cue holds on each lane.
class VisualPerformanceProfileIndex {
public:
    // Validates first: throws the validator's first error and makes no index. The profile is not kept.
    explicit VisualPerformanceProfileIndex(const VisualPerformanceProfile& profile);

    const VisualPerformanceProfileID& profileID() const { return profileID_; }
    std::int64_t revision() const { return revision_; }
    double duration() const { return duration_; }

    // Any time gives a snapshot; times before 0 or past the end are clamped to the timeline.
    VisualPerformanceSnapshot snapshot(double time) const { return snapshotWithLookupMetrics(time).snapshot; }
    VisualPerformanceLookup snapshotWithLookupMetrics(double time) const;
    // The same snapshot written over `into`, reusing its storage: a frame path that keeps one
    // snapshot and reads every frame allocates nothing once the lanes' texts have fitted once.
    void snapshotInto(double time, VisualPerformanceSnapshot& into) const;

private:
    // The cue that holds on the lane at the (clamped) position, counting the start-time comparisons.
    const VisualPerformanceCue* activeCue(std::size_t lane, double position, int& comparisons) const;
    double clampedPosition(double time) const;

    VisualPerformanceProfileID profileID_;
    std::int64_t revision_;
    double duration_;
    // In the profile's order: start times strictly rising, spans apart.
    std::array<std::vector<VisualPerformanceCue>, visualPerformanceLaneCount> cuesByLane_;
};

}  // namespace glimmets

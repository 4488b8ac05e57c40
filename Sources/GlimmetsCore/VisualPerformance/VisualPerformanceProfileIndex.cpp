/*
 * Groups a validated profile's cues by lane when it is built, then answers for any moment which
 * cue holds on each lane by halving over that lane's start times. Both lookups clamp the time
 * first. snapshotWithLookupMetrics builds a fresh snapshot and counts comparisons, while
 * snapshotInto overwrites a caller's snapshot slot by slot.
 */
#include "VisualPerformance/VisualPerformanceProfileIndex.h"

#include "VisualPerformance/VisualPerformanceProfileValidator.h"

#include <algorithm>

namespace glimmets {

std::size_t VisualPerformanceActiveCues::count() const {
    // Linear in the lane count; empty() calls this too.
    return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), [](const auto& slot) { return slot.has_value(); }));
}

VisualPerformanceProfileIndex::VisualPerformanceProfileIndex(const VisualPerformanceProfile& profile)
    : profileID_((VisualPerformanceProfileValidator::validate(profile), profile.id)),
      revision_(profile.revision),
      duration_(profile.duration) {
    // Pushing in profile order leaves each lane sorted by strictly rising start, because the
    // validator forbids falling starts in the list and overlaps within a lane.
    for (const VisualPerformanceCue& cue : profile.cues) cuesByLane_[static_cast<std::size_t>(cue.lane())].push_back(cue);
}

double VisualPerformanceProfileIndex::clampedPosition(double time) const {
    // Not above 0 (NaN too) is the start; past the end is the end.
    double position = time > 0 ? time : 0;
    if (duration_ < position) position = duration_;
    return position;
}

const VisualPerformanceCue* VisualPerformanceProfileIndex::activeCue(std::size_t lane, double position,
                                                                    int& comparisons) const {
    const std::vector<VisualPerformanceCue>& cues = cuesByLane_[lane];
    // The number of cues that have started by the position, by halving. Only the latest of them can
    // hold: a lane's spans never overlap.
    std::size_t lo = 0;
    std::size_t hi = cues.size();
    // Starts [0, 4, 8] at position 5: mid 1 (4 ≤ 5) sets lo to 2, then mid 2 (8 > 5) sets hi to 2,
    // so lo is 2 after two comparisons.
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        ++comparisons;
        if (cues[mid].startTime > position) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    // Ends are exclusive: at exactly its endTime a cue no longer holds, while a cue starting
    // exactly at the position holds.
    return lo > 0 && position < cues[lo - 1].endTime ? &cues[lo - 1] : nullptr;
}

VisualPerformanceLookup VisualPerformanceProfileIndex::snapshotWithLookupMetrics(double time) const {
    const double position = clampedPosition(time);
    // The comparison count starts at 0 and adds up over every lane; an empty lane adds none.
    VisualPerformanceLookup lookup{{profileID_, revision_, position, {}}, 0};
    for (std::size_t lane = 0; lane < cuesByLane_.size(); ++lane) {
        if (const VisualPerformanceCue* cue = activeCue(lane, position, lookup.startTimeComparisons)) {
            lookup.snapshot.activeCues[static_cast<VisualPerformanceLane>(lane)] = *cue;
        }
    }
    return lookup;
}

void VisualPerformanceProfileIndex::snapshotInto(double time, VisualPerformanceSnapshot& into) const {
    const double position = clampedPosition(time);
    // Comparing first skips the id copy on frames where it is unchanged.
    if (into.profileID != profileID_) into.profileID = profileID_;
    into.revision = revision_;
    into.position = position;
    int comparisons = 0;
    for (std::size_t lane = 0; lane < cuesByLane_.size(); ++lane) {
        std::optional<VisualPerformanceCue>& slot = into.activeCues[static_cast<VisualPerformanceLane>(lane)];
        if (const VisualPerformanceCue* cue = activeCue(lane, position, comparisons)) {
            if (!slot || *slot != *cue) slot = *cue;  // assigning over a held cue keeps its text's storage
        } else {
            // Clears a cue left over from an earlier call on a lane where none holds now.
            slot.reset();
        }
    }
}

}  // namespace glimmets

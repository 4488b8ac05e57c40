#include "Sensing/ExternalWindowDiffer.h"

#include "Sensing/ExternalWindowSurface.h"

#include <algorithm>

namespace glimmets {

namespace {

// The windows of a snapshot by ascending number, keeping for each number the window met first in
// (rank, number) order. Built snapshots have no repeated numbers; assembled ones might.
std::vector<const ExternalWindowSnapshot*> indexByNumber(const ExternalWindowWorldSnapshot& snapshot) {
    std::vector<const ExternalWindowSnapshot*> index;
    index.reserve(snapshot.windows.size());
    for (const auto& window : snapshot.windows) index.push_back(&window);
    // One stable sort by (number, rank) puts, within each number, the window met first in (rank, number)
    // order at the front of its run.
    std::stable_sort(index.begin(), index.end(), [](const auto* a, const auto* b) {
        if (a->id.rawValue != b->id.rawValue) return a->id.rawValue < b->id.rawValue;
        return a->zOrderRank < b->zOrderRank;
    });
    index.erase(std::unique(index.begin(), index.end(), [](const auto* a, const auto* b) { return a->id == b->id; }),
                index.end());
    return index;
}

bool sameStandardisedBounds(const DesktopRect& a, const DesktopRect& b) {
    return a.normalized() == b.normalized();
}

ExternalWindowSnapshotChange compare(const ExternalWindowSnapshot& before, const ExternalWindowSnapshot& after) {
    ExternalWindowSnapshotChange change{before.id, ExternalWindowPresence::unchanged, before, after};
    change.boundsChanged = !sameStandardisedBounds(before.bounds, after.bounds);
    change.displayChanged = before.displayID != after.displayID;
    change.zOrderChanged = before.zOrderRank != after.zOrderRank;
    if (change.boundsChanged || change.displayChanged || change.zOrderChanged) {
        change.presence = ExternalWindowPresence::changed;
    }
    return change;
}

}  // namespace

ExternalWindowSnapshotDiff ExternalWindowDiffer::diff(const ExternalWindowWorldSnapshot& previous,
                                                      const ExternalWindowWorldSnapshot& next) {
    if (!ExternalWindowSurface::canCompare(previous, next)) return {false, {}};

    const auto before = indexByNumber(previous);
    const auto after = indexByNumber(next);
    ExternalWindowSnapshotDiff result{true, {}};
    result.changes.reserve(std::max(before.size(), after.size()));

    // Merge of two number-ordered lists: every number of either side exactly once, ascending.
    auto b = before.begin();
    auto a = after.begin();
    while (b != before.end() || a != after.end()) {
        if (a == after.end() || (b != before.end() && (*b)->id.rawValue < (*a)->id.rawValue)) {
            result.changes.push_back({(*b)->id, ExternalWindowPresence::disappeared, **b, std::nullopt});
            ++b;
        } else if (b == before.end() || (*a)->id.rawValue < (*b)->id.rawValue) {
            result.changes.push_back({(*a)->id, ExternalWindowPresence::appeared, std::nullopt, **a});
            ++a;
        } else {
            result.changes.push_back(compare(**b, **a));
            ++b;
            ++a;
        }
    }
    return result;
}

}  // namespace glimmets

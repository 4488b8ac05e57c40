#pragma once

#include "Sensing/ExternalWindowSnapshot.h"

#include <optional>
#include <vector>

namespace glimmets {

enum class ExternalWindowPresence { unchanged, appeared, disappeared, changed };

// What happened to one window number between two samples. The flags are false unless both sides exist.
struct ExternalWindowSnapshotChange {
    ExternalWindowID id;
    ExternalWindowPresence presence = ExternalWindowPresence::unchanged;
    std::optional<ExternalWindowSnapshot> previous;
    std::optional<ExternalWindowSnapshot> current;
    bool boundsChanged = false;
    bool displayChanged = false;
    bool zOrderChanged = false;

    bool operator==(const ExternalWindowSnapshotChange&) const = default;
};

struct ExternalWindowSnapshotDiff {
    bool comparable = false;
    std::vector<ExternalWindowSnapshotChange> changes;  // one per window number, ascending

    bool operator==(const ExternalWindowSnapshotDiff&) const = default;
};

namespace ExternalWindowDiffer {

// Exact: any difference of the standardised frames is a bounds change. Layer, owner and eligibility
// are not compared. Snapshots of different sessions give a non-comparable diff with no changes.
ExternalWindowSnapshotDiff diff(const ExternalWindowWorldSnapshot& previous, const ExternalWindowWorldSnapshot& next);

}  // namespace ExternalWindowDiffer

}  // namespace glimmets

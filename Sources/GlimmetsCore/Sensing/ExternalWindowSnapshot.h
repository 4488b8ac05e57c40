#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Sensing/ExternalWindowIdentity.h"
#include "Sensing/WindowEdgeKind.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// One entry of the platform's window list, in desktop coordinates, as the sampler read it.
struct ExternalWindowCandidate {
    ExternalWindowID id;
    DesktopRect bounds;  // may carry a negative width or height
    std::optional<ExternalDisplayID> displayID;
    std::optional<int> layer;
    std::optional<std::string> ownerName;
    std::optional<std::int32_t> ownerProcessID;
    int listIndex = 0;  // position in the list as delivered, front to back, from 0
    bool onScreen = true;

    bool operator==(const ExternalWindowCandidate&) const = default;
};

// Why a window is not offered to creatures. `unavailableInCurrentSpace` is vocabulary for callers;
// the snapshot rules never produce it.
enum class ExternalWindowExclusionReason {
    glimmetOwned,
    notOnScreen,
    emptyOrInvalidBounds,
    desktopOrBackgroundLayer,
    menuOrTransientLayer,
    unsupportedSystemSurface,
    unavailableInCurrentSpace,
    unknown,
};

// Either eligible or excluded for a reason.
struct ExternalWindowEligibility {
    std::optional<ExternalWindowExclusionReason> exclusionReason;  // absent when eligible

    static ExternalWindowEligibility eligible() { return {}; }
    static ExternalWindowEligibility excluded(ExternalWindowExclusionReason reason) { return {reason}; }
    bool isEligible() const { return !exclusionReason.has_value(); }

    bool operator==(const ExternalWindowEligibility&) const = default;
};

// One window of a world snapshot.
struct ExternalWindowSnapshot {
    ExternalWindowID id;
    DesktopRect bounds;  // standardised
    std::optional<ExternalDisplayID> displayID;
    int zOrderRank = 0;  // lower is nearer the front
    int layer = 0;
    std::optional<std::int32_t> ownerProcessID;
    ExternalWindowEligibility eligibility;

    bool operator==(const ExternalWindowSnapshot&) const = default;
};

// One sample of other applications' windows, ordered by rank then by window number.
struct ExternalWindowWorldSnapshot {
    ExternalWindowObservationSessionID sessionID;
    std::uint64_t sampleSequence = 0;
    double sampledAt = 0;  // seconds
    std::vector<ExternalWindowSnapshot> windows;

    bool operator==(const ExternalWindowWorldSnapshot&) const = default;
};

struct ExternalWindowAdapterDiagnostics {
    int droppedMalformed = 0;
    int droppedDuplicate = 0;

    bool operator==(const ExternalWindowAdapterDiagnostics&) const = default;
};

struct ExternalWindowSnapshotResult {
    ExternalWindowWorldSnapshot snapshot;
    ExternalWindowAdapterDiagnostics diagnostics;

    bool operator==(const ExternalWindowSnapshotResult&) const = default;
};

// One straight side of an eligible window. Horizontal edges run left to right, vertical ones bottom to top.
struct ExternalWindowEdge {
    ExternalWindowID windowID;
    WindowEdgeKind kind = WindowEdgeKind::top;
    DesktopPoint start;
    DesktopPoint end;
    DesktopPoint outwardNormal;  // unit vector away from the window
    int zOrderRank = 0;

    bool operator==(const ExternalWindowEdge&) const = default;
};

}  // namespace glimmets

/*
 * Builds one world snapshot from a raw window list and derives the edges creatures can use.
 * makeSnapshot sorts pointers to the candidates by list position and window number, drops repeated
 * window numbers, standardises each frame and passes it to the local eligibility test, which walks
 * an ordered chain of exclusions. edges reads only eligible snapshot windows and turns their
 * standardised bounds into four oriented sides that carry the window's rank. canCompare allows a
 * comparison of two snapshots only when they share a session.
 */
#include "Sensing/ExternalWindowSurface.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// The system compositor's own entries: never a window a creature can use.
constexpr const char* windowServerOwnerName = "Window Server";

// The first matching test decides the reason, so the order of the tests is a rule. For example, a
// window of this application that is also off screen reports glimmetOwned, not notOnScreen. The
// size test reads the standardised frame, so a frame delivered with a negative width is judged by
// its magnitude.
ExternalWindowEligibility eligibility(const ExternalWindowCandidate& candidate, const DesktopRect& standardised,
                                      const std::unordered_set<std::string>& selfOwnerNames) {
    using Reason = ExternalWindowExclusionReason;
    const auto excluded = ExternalWindowEligibility::excluded;
    if (candidate.ownerName) {
        if (selfOwnerNames.contains(*candidate.ownerName)) return excluded(Reason::glimmetOwned);
        if (*candidate.ownerName == windowServerOwnerName) return excluded(Reason::unsupportedSystemSurface);
    }
    if (!candidate.onScreen) return excluded(Reason::notOnScreen);
    // Strict, and written so that a not-a-number size fails.
    if (!(standardised.width > 1 && standardised.height > 1)) return excluded(Reason::emptyOrInvalidBounds);
    // A window with no layer is excluded here, yet the snapshot stores its layer as 0. A window
    // with layer 0 in the snapshot may therefore still be ineligible.
    if (!candidate.layer) return excluded(Reason::unknown);
    if (*candidate.layer < 0) return excluded(Reason::desktopOrBackgroundLayer);
    if (*candidate.layer > 0) return excluded(Reason::menuOrTransientLayer);
    if (!candidate.displayID) return excluded(Reason::unsupportedSystemSurface);
    return ExternalWindowEligibility::eligible();
}

}  // namespace

ExternalWindowSnapshotResult ExternalWindowSurface::makeSnapshot(
    const std::vector<ExternalWindowCandidate>& candidates, const ExternalWindowObservationSessionID& session,
    std::uint64_t sampleSequence, double sampledAt, const std::unordered_set<std::string>& selfOwnerNames) {
    // Sorting pointers leaves the caller's vector untouched and avoids copying owner names. The
    // pointers are used only during this call, while the candidates are alive.
    std::vector<const ExternalWindowCandidate*> ordered;
    ordered.reserve(candidates.size());
    for (const auto& candidate : candidates) ordered.push_back(&candidate);
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) {
        if (a->listIndex != b->listIndex) return a->listIndex < b->listIndex;
        return a->id.rawValue < b->id.rawValue;
    });

    ExternalWindowSnapshotResult result;
    result.snapshot.sessionID = session;
    result.snapshot.sampleSequence = sampleSequence;
    result.snapshot.sampledAt = sampledAt;
    result.snapshot.windows.reserve(ordered.size());

    std::unordered_set<std::uint32_t> taken;
    taken.reserve(ordered.size());
    for (const auto* candidate : ordered) {
        // Because of the sort, the copy kept for a repeated number is the one with the lowest list
        // index, and later copies only raise the count. Example: entries (index 0, number 7) and
        // (index 3, number 7) keep the first and give droppedDuplicate 1.
        if (!taken.insert(candidate->id.rawValue).second) {
            ++result.diagnostics.droppedDuplicate;
            continue;
        }
        const DesktopRect bounds = candidate->bounds.normalized();
        result.snapshot.windows.push_back(ExternalWindowSnapshot{
            candidate->id,
            bounds,
            candidate->displayID,
            candidate->listIndex,
            candidate->layer.value_or(0),
            candidate->ownerProcessID,
            eligibility(*candidate, bounds, selfOwnerNames),
        });
    }
    // The rank is the list index, so the windows are already in (rank, number) order.
    return result;
}

bool ExternalWindowSurface::canCompare(const ExternalWindowWorldSnapshot& a, const ExternalWindowWorldSnapshot& b) {
    return a.sessionID == b.sessionID;
}

// Example: standardised bounds spanning x from 10 to 110 and y from 20 to 70 give a top edge from
// (10, 70) to (110, 70) with normal (0, 1), and a left edge from (10, 20) to (10, 70) with normal
// (-1, 0). Top is the side with the larger y.
std::vector<ExternalWindowEdge> ExternalWindowSurface::edges(const ExternalWindowSnapshot& window) {
    if (!window.eligibility.isEligible()) return {};
    const double minX = window.bounds.minX();
    const double maxX = window.bounds.maxX();
    const double minY = window.bounds.minY();
    const double maxY = window.bounds.maxY();
    // A bound that is infinite or not a number yields no edges at all rather than partial ones.
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return {};
    const auto edge = [&](WindowEdgeKind kind, DesktopPoint start, DesktopPoint end, DesktopPoint normal) {
        return ExternalWindowEdge{window.id, kind, start, end, normal, window.zOrderRank};
    };
    return {
        edge(WindowEdgeKind::top, {minX, maxY}, {maxX, maxY}, {0, 1}),
        edge(WindowEdgeKind::bottom, {minX, minY}, {maxX, minY}, {0, -1}),
        edge(WindowEdgeKind::left, {minX, minY}, {minX, maxY}, {-1, 0}),
        edge(WindowEdgeKind::right, {maxX, minY}, {maxX, maxY}, {1, 0}),
    };
}

}  // namespace glimmets

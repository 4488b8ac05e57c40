/*
 * Measures how each side of a window moved between two standardised frames and classifies the
 * change. edgeDeltas gives one entry per side in allWindowEdgeKinds order, each with a moved flag
 * that allows for epsilon. kind() folds the moved flags into a bitmask and separates resizes from
 * translations by comparing opposite sides' deltas. classify() turns one differ change into a
 * fact, and the diff overload classifies every change of a comparable diff in order.
 */
#include "Sensing/ExternalWindowGeometry.h"

#include <bit>
#include <cmath>
#include <optional>
#include <utility>

namespace glimmets {

namespace {

// One bit per edge, positioned by the enumerator's underlying value.
unsigned bit(WindowEdgeKind edge) { return 1u << static_cast<unsigned>(edge); }

bool isCornerPair(unsigned moved) {
    const unsigned horizontal = bit(WindowEdgeKind::left) | bit(WindowEdgeKind::right);
    const unsigned vertical = bit(WindowEdgeKind::top) | bit(WindowEdgeKind::bottom);
    // Exactly one left/right side and one top/bottom side: left+top is a corner, but left+right is
    // not.
    return std::popcount(moved & horizontal) == 1 && std::popcount(moved & vertical) == 1;
}

// Strict: a delta of exactly 0.5 is not movement. NaN fails the comparison and also counts as not
// moving.
bool isMoving(double delta) { return std::fabs(delta) > ExternalWindowGeometry::epsilon; }

// If a side appears more than once, the first entry wins.
std::optional<double> firstDelta(const std::vector<ExternalWindowEdgeDelta>& edges, WindowEdgeKind edge) {
    for (const auto& e : edges) {
        if (e.edge == edge) return e.delta;
    }
    return std::nullopt;
}

}  // namespace

double ExternalWindowGeometry::edgeCoordinate(const DesktopRect& rect, WindowEdgeKind edge) {
    switch (edge) {
    case WindowEdgeKind::top: return rect.maxY();
    case WindowEdgeKind::bottom: return rect.minY();
    case WindowEdgeKind::left: return rect.minX();
    case WindowEdgeKind::right: return rect.maxX();
    }
    // Reached only for a value outside the four enumerators, and falls back to the top coordinate.
    return rect.maxY();
}

std::vector<ExternalWindowEdgeDelta> ExternalWindowGeometry::edgeDeltas(const DesktopRect& previous,
                                                                        const DesktopRect& current) {
    const DesktopRect before = previous.normalized();
    const DesktopRect after = current.normalized();
    std::vector<ExternalWindowEdgeDelta> deltas;
    deltas.reserve(allWindowEdgeKinds.size());
    for (WindowEdgeKind edge : allWindowEdgeKinds) {
        const double from = edgeCoordinate(before, edge);
        const double to = edgeCoordinate(after, edge);
        // to - from, so a positive delta means the side moved up or right.
        deltas.push_back({edge, from, to, to - from, isMoving(to - from)});
    }
    return deltas;
}

ExternalWindowGeometryKind ExternalWindowGeometry::kind(const std::vector<ExternalWindowEdgeDelta>& edges) {
    using Kind = ExternalWindowGeometryKind;
    unsigned moved = 0;
    for (const auto& e : edges) {
        if (e.moved) moved |= bit(e.edge);
    }
    const int movedCount = std::popcount(moved);
    if (movedCount == 0) return Kind::unchanged;
    // One side, or two sides meeting at a corner: the user dragged a side or a corner.
    if (movedCount == 1 || (movedCount == 2 && isCornerPair(moved))) return Kind::resized;

    const auto left = firstDelta(edges, WindowEdgeKind::left);
    const auto right = firstDelta(edges, WindowEdgeKind::right);
    const auto bottom = firstDelta(edges, WindowEdgeKind::bottom);
    const auto top = firstDelta(edges, WindowEdgeKind::top);
    const double l = left.value_or(0), r = right.value_or(0), b = bottom.value_or(0), t = top.value_or(0);
    // Needs entries for both sides. Example: right, top and bottom each +10 with left 0 → width
    // changed, and the centre shift is max(5, 10) = 10 → translatedAndResized.
    const bool widthChanged = left && right && std::fabs(r - l) > epsilon;
    const bool heightChanged = bottom && top && std::fabs(t - b) > epsilon;
    // fmax passes over a not-a-number operand in favour of the other.
    const double centreShift = std::fmax(std::fabs((l + r) * 0.5), std::fabs((b + t) * 0.5));
    const bool shifted = centreShift > epsilon;
    if (widthChanged || heightChanged) return shifted ? Kind::translatedAndResized : Kind::resized;
    // Reaching unchanged here means several sides moved, yet their deltas left both size and
    // centre within epsilon.
    return shifted ? Kind::translated : Kind::unchanged;
}

ExternalWindowGeometryFact ExternalWindowGeometry::classify(const ExternalWindowSnapshotChange& change) {
    switch (change.presence) {
    case ExternalWindowPresence::appeared: return {change.id, ExternalWindowGeometryKind::appeared, {}};
    case ExternalWindowPresence::disappeared: return {change.id, ExternalWindowGeometryKind::disappeared, {}};
    case ExternalWindowPresence::unchanged:
    case ExternalWindowPresence::changed: break;
    }
    // A surviving entry that lacks either snapshot is reported unchanged, with no edges.
    if (!change.previous || !change.current) return {change.id, ExternalWindowGeometryKind::unchanged, {}};
    // The verdict is recomputed from the bounds alone, so a change in z-order or display only is
    // classified as unchanged.
    auto deltas = edgeDeltas(change.previous->bounds, change.current->bounds);
    const auto verdict = kind(deltas);
    return {change.id, verdict, std::move(deltas)};
}

ExternalWindowGeometryReport ExternalWindowGeometry::classify(const ExternalWindowSnapshotDiff& diff) {
    // A non-comparable diff yields a non-comparable, empty report, whatever changes it carries.
    if (!diff.comparable) return {false, {}};
    ExternalWindowGeometryReport report{true, {}};
    report.windows.reserve(diff.changes.size());
    for (const auto& change : diff.changes) report.windows.push_back(classify(change));
    return report;
}

}  // namespace glimmets

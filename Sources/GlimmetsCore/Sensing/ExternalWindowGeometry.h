#pragma once

#include "Sensing/ExternalWindowDiffer.h"
#include "Sensing/WindowEdgeKind.h"

#include <vector>

namespace glimmets {

enum class ExternalWindowGeometryKind { unchanged, translated, resized, translatedAndResized, appeared, disappeared };

// How far one side travelled: y for top and bottom, x for left and right; positive is up or right.
struct ExternalWindowEdgeDelta {
    WindowEdgeKind edge = WindowEdgeKind::top;
    double previousCoordinate = 0;
    double currentCoordinate = 0;
    double delta = 0;
    bool moved = false;  // |delta| > epsilon

    bool operator==(const ExternalWindowEdgeDelta&) const = default;
};

struct ExternalWindowGeometryFact {
    ExternalWindowID id;
    ExternalWindowGeometryKind kind = ExternalWindowGeometryKind::unchanged;
    std::vector<ExternalWindowEdgeDelta> edges;

    bool operator==(const ExternalWindowGeometryFact&) const = default;
};

struct ExternalWindowGeometryReport {
    bool comparable = false;
    std::vector<ExternalWindowGeometryFact> windows;

    bool operator==(const ExternalWindowGeometryReport&) const = default;
};

// Says how a changed window moved, with a tolerance of half a point on every test.
namespace ExternalWindowGeometry {

// Strict: a side that moved exactly this far has not moved.
inline constexpr double epsilon = 0.5;

ExternalWindowGeometryReport classify(const ExternalWindowSnapshotDiff& diff);
ExternalWindowGeometryFact classify(const ExternalWindowSnapshotChange& change);

// The side's position in a rectangle: maxY for top, minY for bottom, minX for left, maxX for right.
double edgeCoordinate(const DesktopRect& rect, WindowEdgeKind edge);

// Top, bottom, left and right deltas between the standardised rectangles.
std::vector<ExternalWindowEdgeDelta> edgeDeltas(const DesktopRect& previous, const DesktopRect& current);
// Classification of a list of side deltas; a side without an entry counts as not moved.
ExternalWindowGeometryKind kind(const std::vector<ExternalWindowEdgeDelta>& edges);

}  // namespace ExternalWindowGeometry

}  // namespace glimmets

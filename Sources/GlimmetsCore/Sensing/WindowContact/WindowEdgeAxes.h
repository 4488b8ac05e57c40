#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Foundation/DesktopVector.h"
#include "Sensing/WindowContact/WindowContactEdge.h"
#include "Sensing/WindowEdgeKind.h"

namespace glimmets {

// The two axes of an edge: left and right edges move along x and span y; top and bottom edges move along
// y and span x.
namespace WindowEdgeAxes {

constexpr bool normalIsX(WindowEdgeKind kind) { return kind == WindowEdgeKind::left || kind == WindowEdgeKind::right; }

// The body's sides on the edge's normal axis.
inline double nearSide(const DesktopRect& bounds, WindowEdgeKind kind) {
    return normalIsX(kind) ? bounds.minX() : bounds.minY();
}
inline double farSide(const DesktopRect& bounds, WindowEdgeKind kind) {
    return normalIsX(kind) ? bounds.maxX() : bounds.maxY();
}

// The body's sides on the edge's along axis.
inline double alongNearSide(const DesktopRect& bounds, WindowEdgeKind kind) {
    return normalIsX(kind) ? bounds.minY() : bounds.minX();
}
inline double alongFarSide(const DesktopRect& bounds, WindowEdgeKind kind) {
    return normalIsX(kind) ? bounds.maxY() : bounds.maxX();
}

// The ends of the edge's span on its along axis.
inline double spanLow(const WindowContactEdge& edge) {
    return normalIsX(edge.kind) ? edge.spanMinY() : edge.spanMinX();
}
inline double spanHigh(const WindowContactEdge& edge) {
    return normalIsX(edge.kind) ? edge.spanMaxY() : edge.spanMaxX();
}

// Strict on both ends: a body that only touches the end of the span does not overlap it.
inline bool overlapsSpan(const DesktopRect& bounds, const WindowContactEdge& edge) {
    return alongNearSide(bounds, edge.kind) < spanHigh(edge) && spanLow(edge) < alongFarSide(bounds, edge.kind);
}

// A length along the edge's normal axis as a vector.
constexpr DesktopVector axisVector(WindowEdgeKind kind, double value) {
    return normalIsX(kind) ? DesktopVector{value, 0} : DesktopVector{0, value};
}

}  // namespace WindowEdgeAxes

}  // namespace glimmets

/*
 * Computes the pushes that moving window edges give a body. Edges that may push are filtered,
 * ordered by rank, window id and kind, and capped. Each edge that lies inside the body yields a
 * move that separates the body from it. Each move is worked out from the unmoved body on its own,
 * and nothing here combines moves.
 */
#include "Sensing/WindowContact/WindowContactPush.h"

#include "Sensing/WindowContact/WindowContactWork.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace glimmets {

namespace {

// An edge pushes only in the direction it moves: a top or right edge moving up or right, a bottom
// or left edge moving down or left.
bool mayPush(const WindowContactEdge& edge, const WindowContactTolerance& tolerance) {
    if (!edge.eligible || edge.discontinuous || !edge.moving) return false;
    if (!std::isfinite(edge.delta) || !std::isfinite(edge.currentCoordinate)) return false;
    if (std::fabs(edge.delta) > tolerance.maxTrustedEdgeDelta) return false;
    switch (edge.kind) {
    case WindowEdgeKind::top:
    case WindowEdgeKind::right: return edge.delta > 0;
    case WindowEdgeKind::bottom:
    case WindowEdgeKind::left: return edge.delta < 0;
    }
    // Reached only for a kind outside the four enumerators.
    return false;
}

// The move that puts the rectangle just outside the edge, when the edge lies strictly inside it and its span
// strictly overlaps it.
std::optional<DesktopVector> separation(const DesktopRect& rect, const WindowContactEdge& edge) {
    const double c = edge.currentCoordinate;
    const double minX = rect.minX(), maxX = rect.maxX(), minY = rect.minY(), maxY = rect.maxY();
    std::optional<DesktopVector> move;
    switch (edge.kind) {
    case WindowEdgeKind::top:
    case WindowEdgeKind::bottom:
        // The comparisons are strict, so an edge exactly on the body's side, or a span that only
        // meets its corner, gives no move.
        if (minY < c && c < maxY && minX < edge.spanMaxX() && edge.spanMinX() < maxX) {
            // Example: a body from y 10 to 30 with a top edge at 25 gets dy 15, which puts minY on
            // 25; a bottom edge at 25 gives dy −5, which puts maxY on 25.
            move = DesktopVector{0, edge.kind == WindowEdgeKind::top ? c - minY : c - maxY};
        }
        break;
    case WindowEdgeKind::left:
    case WindowEdgeKind::right:
        if (minX < c && c < maxX && minY < edge.spanMaxY() && edge.spanMinY() < maxY) {
            move = DesktopVector{edge.kind == WindowEdgeKind::left ? c - maxX : c - minX, 0};
        }
        break;
    }
    // An unbounded body would be thrown to infinity.
    if (move && !(std::isfinite(move->dx) && std::isfinite(move->dy))) return std::nullopt;
    return move;
}

}  // namespace

std::vector<ResolvedWindowContact> WindowContactPush::separations(const WindowContactBody& body,
                                                                  const std::vector<WindowContactEdge>& edges,
                                                                  const WindowContactTolerance& tolerance) {
    std::vector<ResolvedWindowContact> contacts;
    if (!body.availability.isAvailable() || !body.profile.pushedByWindowEdges) return contacts;

    std::vector<const WindowContactEdge*> pushing;
    for (const auto& edge : edges) {
        if (mayPush(edge, tolerance)) pushing.push_back(&edge);
    }
    // Stable, so the input position breaks the remaining ties.
    std::stable_sort(pushing.begin(), pushing.end(), [](const WindowContactEdge* a, const WindowContactEdge* b) {
        if (a->zOrderRank != b->zOrderRank) return a->zOrderRank < b->zOrderRank;
        if (a->windowID.rawValue != b->windowID.rawValue) return a->windowID.rawValue < b->windowID.rawValue;
        return a->kind < b->kind;
    });
    // The cap is applied after sorting, so the edges kept are those with the lowest rank, then
    // window id, then kind.
    if (pushing.size() > static_cast<std::size_t>(WindowContactWork::maximumCandidateEdgesPerBody)) {
        pushing.resize(WindowContactWork::maximumCandidateEdgesPerBody);
    }
    for (const WindowContactEdge* edge : pushing) {
        if (const auto move = separation(body.bounds, *edge)) {
            // The move comes from the body's unmoved bounds, so two pushing edges give two
            // independent contacts.
            contacts.push_back(
                ResolvedWindowContact{edge->windowID, edge->kind, ResolvedWindowContact::Kind::push, *move});
        }
    }
    return contacts;
}

}  // namespace glimmets

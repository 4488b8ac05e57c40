/*
 * Finds moving window edges that swept into a body during the last observation step. `hit`
 * rebuilds where the edge was before the step from its current coordinate and delta, then tests
 * whether that travel crossed the body's near or far side on the edge's normal axis. `earliest`
 * runs `hit` on every edge and keeps the soonest.
 */
#include "Sensing/WindowContact/WindowEdgeSweep.h"

#include "Sensing/WindowContact/WindowEdgeAxes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glimmets {

std::optional<WindowSweepHit> WindowEdgeSweep::hit(const WindowContactBody& body, const WindowContactEdge& edge,
                                                   const WindowContactTolerance& tolerance) {
    if (!edge.eligible || edge.discontinuous || !edge.moving) return std::nullopt;
    if (!std::isfinite(edge.delta) || edge.delta == 0) return std::nullopt;
    // Written negated so that a NaN tolerance rejects every edge.
    if (!(std::fabs(edge.delta) <= tolerance.maxTrustedEdgeDelta)) return std::nullopt;
    if (!WindowEdgeAxes::overlapsSpan(body.bounds, edge)) return std::nullopt;

    const double cur = edge.currentCoordinate;
    const double prev = cur - edge.delta;
    const double lo = WindowEdgeAxes::nearSide(body.bounds, edge.kind);
    const double hi = WindowEdgeAxes::farSide(body.bounds, edge.kind);
    // A rising edge with prev 100, cur 110 and near side 105 is a hit; an edge that started
    // exactly on the near side counts too.
    const bool crossedNearSide = prev <= lo && lo < cur;
    const bool crossedFarSide = hi <= prev && cur < hi;
    if (!crossedNearSide && !crossedFarSide) return std::nullopt;

    // A rising hit always crossed the near side, so this is lo − prev (5 in the example above); a
    // falling hit gives prev − hi.
    double entry = prev <= cur ? std::max(prev, lo) - prev : prev - std::min(hi, prev);
    if (!(entry >= 0)) entry = 0;
    return WindowSweepHit{edge, entry};
}

std::optional<WindowSweepHit> WindowEdgeSweep::earliest(const WindowContactBody& body,
                                                        const std::vector<WindowContactEdge>& edges,
                                                        const WindowContactTolerance& tolerance) {
    std::vector<WindowSweepHit> hits;
    for (const auto& edge : edges) {
        if (auto found = hit(body, edge, tolerance)) hits.push_back(std::move(*found));
    }
    if (hits.empty()) return std::nullopt;
    // Stable, so that two edges of one window with the same entry keep the list's order.
    std::stable_sort(hits.begin(), hits.end(), [](const WindowSweepHit& a, const WindowSweepHit& b) {
        if (a.entryDistance != b.entryDistance) return a.entryDistance < b.entryDistance;
        if (a.edge.zOrderRank != b.edge.zOrderRank) return a.edge.zOrderRank < b.edge.zOrderRank;
        return a.edge.windowID.rawValue < b.edge.windowID.rawValue;
    });
    return hits.front();
}

}  // namespace glimmets

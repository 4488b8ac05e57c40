/*
 * Catches a body with a resize edge that swept into it, then carries the body while that edge
 * keeps moving the same way. acquire records the edge's key, a sign for its direction of travel,
 * and the offset between the body's near side and the edge. carry is called once per observation
 * with the held edge. It recomputes the translation from that stored offset, so the body keeps the
 * same distance from the edge.
 */
#include "Sensing/WindowContact/WindowContactScoop.h"

#include "Sensing/WindowContact/WindowEdgeAxes.h"
#include "Sensing/WindowContact/WindowEdgeSweep.h"

#include <cmath>

namespace glimmets {

namespace {

// At or below this an edge counts as stopped.
constexpr double restingEdgeDelta = 0.5;

double motionOrigin(const WindowContactBody& body, WindowEdgeKind kind) {
    return WindowEdgeAxes::nearSide(body.bounds, kind);
}

}  // namespace

std::optional<WindowScoopState> WindowContactScoop::acquire(const WindowContactBody& body,
                                                            const std::vector<WindowContactEdge>& edges,
                                                            const WindowContactTolerance& tolerance) {
    if (!body.availability.isAvailable() || !body.profile.scoopedByResizeEdges) return std::nullopt;
    const auto hit = WindowEdgeSweep::earliest(body, edges, tolerance);
    if (!hit) return std::nullopt;
    const WindowContactEdge& edge = hit->edge;
    // travelSign is +1 for a positive delta and -1 otherwise, including a zero delta. The inset is
    // the body's near side minus the edge coordinate.
    return WindowScoopState{WindowContactKey::of(edge), edge.delta > 0 ? 1.0 : -1.0,
                            motionOrigin(body, edge.kind) - edge.currentCoordinate};
}

WindowAttachmentStep WindowContactScoop::carry(const WindowContactBody& body, const WindowScoopState& scoop,
                                               const WindowContactEdge& edge, const WindowContactTolerance& tolerance) {
    using Reason = WindowContactReleaseReason;
    if (!scoop.key.matches(edge)) return WindowAttachmentStep::released(Reason::windowDisappeared);
    const double distance = std::fabs(edge.delta);
    // Also catches a delta that is not a number.
    if (edge.discontinuous || !(distance <= tolerance.maxTrustedEdgeDelta)) {
        return WindowAttachmentStep::released(Reason::discontinuity);
    }
    if (!edge.eligible) return WindowAttachmentStep::released(Reason::windowBecameIneligible);
    // Checked before direction, so a stopped edge ends as resizeGestureEnded rather than
    // edgeMovedAway. For example, a delta of 0.4 releases here.
    if (distance <= restingEdgeDelta || !edge.moving) return WindowAttachmentStep::released(Reason::resizeGestureEnded);
    // A product below zero means the edge now travels against the stored sign. For example,
    // travelSign 1 and delta -3 give -3, and the body is released.
    if (edge.delta * scoop.travelSign < 0) return WindowAttachmentStep::released(Reason::edgeMovedAway);
    // Moves the near side to the edge coordinate plus the inset. For example, an edge now at 210
    // with inset -2 and a near side at 200 gives t = 8.
    const double t = edge.currentCoordinate + scoop.inset - motionOrigin(body, edge.kind);
    return WindowAttachmentStep::carried(WindowEdgeAxes::axisVector(edge.kind, t), scoop);
}

}  // namespace glimmets

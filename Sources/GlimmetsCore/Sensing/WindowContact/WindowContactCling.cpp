/*
 * Decides when a body catches hold of a window edge it touches, and whether each later step
 * carries it or lets go. acquire checks the body's availability and profile and the edge's
 * trustworthiness and contact, then records the key and anchor. carry rechecks the held edge every
 * step. It follows the whole delta while the edge moves and releases when the edge is missing,
 * jumps, becomes ineligible or outruns the grip.
 */
#include "Sensing/WindowContact/WindowContactCling.h"

#include "Sensing/WindowContact/WindowEdgeAxes.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Below this an edge counts as resting.
constexpr double restingEdgeDelta = 0.5;

// Contact means the edge's coordinate lies between the body's near and far sides on the normal
// axis, widened by the slop on each side, and the edge's span overlaps the body.
bool touches(const WindowContactBody& body, const WindowContactEdge& edge, double slop) {
    const double cur = edge.currentCoordinate;
    return cur >= WindowEdgeAxes::nearSide(body.bounds, edge.kind) - slop &&
           cur <= WindowEdgeAxes::farSide(body.bounds, edge.kind) + slop &&
           WindowEdgeAxes::overlapsSpan(body.bounds, edge);
}

double anchor(const WindowContactBody& body, const WindowContactEdge& edge) {
    return WindowEdgeAxes::alongNearSide(body.bounds, edge.kind) - WindowEdgeAxes::spanLow(edge);
}

}  // namespace

// Example: grip strength 6, release threshold 3 and slop 1 give 6 + max(1, 3) = 9, so a delta of 9
// is held and 9.5 lets go.
double WindowClingGrip::holdDistance(const WindowInteractionProfile& profile, double slop) {
    return profile.tuning.gripStrength + std::max(slop, profile.tuning.releaseGripThreshold);
}

std::optional<WindowClingState> WindowContactCling::acquire(const WindowContactBody& body,
                                                            const WindowContactEdge& edge,
                                                            const WindowContactTolerance& tolerance) {
    if (!body.availability.isAvailable() || !body.profile.clingsToWindowEdges) return std::nullopt;
    if (!edge.eligible || edge.discontinuous) return std::nullopt;
    // The comparison is negated so that a delta that is not a number fails it.
    if (!(std::fabs(edge.delta) <= tolerance.maxTrustedEdgeDelta)) return std::nullopt;
    if (!touches(body, edge, tolerance.penetrationSlop)) return std::nullopt;
    return WindowClingState{WindowContactKey::of(edge), anchor(body, edge)};
}

WindowClingStep WindowContactCling::carry(const WindowContactBody& body, const WindowClingState& cling,
                                          const WindowContactEdge& edge, const WindowContactTolerance& tolerance) {
    using Reason = WindowContactReleaseReason;
    if (!cling.key.matches(edge)) return WindowClingStep::released(Reason::windowDisappeared);
    if (edge.discontinuous) return WindowClingStep::released(Reason::discontinuity);
    const double distance = std::fabs(edge.delta);
    // Also catches a delta that is not a number.
    if (!(distance <= tolerance.maxTrustedEdgeDelta)) return WindowClingStep::released(Reason::discontinuity);
    if (!edge.eligible) return WindowClingStep::released(Reason::windowBecameIneligible);
    // Because of the check order, a jump beyond the trusted delta reports discontinuity even when
    // it also exceeds the grip.
    if (distance > WindowClingGrip::holdDistance(body.profile, tolerance.penetrationSlop)) {
        return WindowClingStep::released(Reason::gripExceeded);
    }
    // Only a moving edge whose delta exceeds 0.5 carries the body, by the whole delta along the
    // edge's normal axis; the anchor stays as captured.
    if (distance > restingEdgeDelta && edge.moving) {
        return WindowClingStep::carried(WindowEdgeAxes::axisVector(edge.kind, edge.delta), cling);
    }
    // On a resting edge, a profile with zero grip strength lets go, so such a body stays held only
    // while the edge keeps moving.
    if (body.profile.tuning.gripStrength == 0) return WindowClingStep::released(Reason::resizeGestureEnded);
    return WindowClingStep::carried(DesktopVector::zero, cling);
}

}  // namespace glimmets

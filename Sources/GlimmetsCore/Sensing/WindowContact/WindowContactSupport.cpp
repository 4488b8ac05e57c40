/*
 * Decides whether a body stands on a window's top edge. It acquires the nearest qualifying top
 * edge for an unsupported body, or checks whether a stored support still holds. Top edges are
 * gathered, ordered by rank, window and session, and cut to the per-body limit. Those matching the
 * stored key are screened for a jump, absence and eligibility before the distance and overlap
 * test. Either outcome puts the feet exactly on the edge and re-anchors the body at its current
 * offset from the window's left end. Acquisition asks more than maintenance: a signed gap window,
 * the acquire overlap and a speed limit.
 */
#include "Sensing/WindowContact/WindowContactSupport.h"

#include "Sensing/WindowContact/WindowContactWork.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace glimmets {

namespace {

// Rank, then window number, then session. Byte order of a UUID is the order of its hexadecimal text.
bool precedes(const WindowContactEdge& a, const WindowContactEdge& b) {
    // Edges equal on all three keys compare as neither before the other, so the stable sort keeps
    // their input order.
    if (a.zOrderRank != b.zOrderRank) return a.zOrderRank < b.zOrderRank;
    if (a.windowID.rawValue != b.windowID.rawValue) return a.windowID.rawValue < b.windowID.rawValue;
    return a.sessionID.rawValue < b.sessionID.rawValue;
}

std::vector<const WindowContactEdge*> topCandidates(const std::vector<WindowContactEdge>& edges) {
    std::vector<const WindowContactEdge*> candidates;
    for (const auto& edge : edges) {
        if (edge.kind == WindowEdgeKind::top) candidates.push_back(&edge);
    }
    // The limit is applied after sorting, so the edges kept are the first by precedes, not the
    // first seen.
    const auto keep = std::min<std::size_t>(candidates.size(), WindowContactWork::maximumCandidateEdgesPerBody);
    // Stable among equal keys, so the input order decides what the keys leave open.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const WindowContactEdge* a, const WindowContactEdge* b) { return precedes(*a, *b); });
    candidates.resize(keep);
    return candidates;
}

std::vector<const WindowContactEdge*> edgesMatching(const WindowSupportState& state,
                                                    const std::vector<const WindowContactEdge*>& candidates) {
    std::vector<const WindowContactEdge*> matching;
    // A stored support on any side other than top never matches, which yields an empty list.
    if (state.key.edge != WindowEdgeKind::top) return matching;
    for (const WindowContactEdge* edge : candidates) {
        if (edge->windowID == state.key.windowID && edge->sessionID == state.key.sessionID) matching.push_back(edge);
    }
    return matching;
}

double horizontalOverlap(const DesktopRect& bounds, const WindowContactEdge& edge) {
    // Positive when the two horizontal ranges overlap. For example, span 100 to 300 and body 250
    // to 350 give 300 - 250 = 50; disjoint ranges give a negative value.
    return std::min(edge.spanMaxX(), bounds.maxX()) - std::max(edge.spanMinX(), bounds.minX());
}

// A negative or undefined overlap counts as none.
bool overlapIsEnough(double overlap, double minimum) {
    // A NaN fails overlap > 0, so it counts as zero.
    const double counted = overlap > 0 ? overlap : 0;
    return counted >= minimum;
}

double gap(const WindowContactBody& body, const WindowContactEdge& edge) {
    // Signed. Acquisition accepts values from -penetrationSlop up to supportAcquireDistance, while
    // maintenance uses the magnitude only.
    return body.bounds.minY() - edge.currentCoordinate;
}

bool qualifies(const WindowContactBody& body, const WindowContactEdge& edge, const WindowContactTolerance& tolerance) {
    if (!edge.eligible || edge.discontinuous) return false;
    const double g = gap(body, edge);
    // Written as a negated range test so that a NaN gap fails. For example, with a slop of 2 and
    // an acquire distance of 6, a gap of -1 qualifies and a gap of 7 does not.
    if (!(g >= -tolerance.penetrationSlop && g <= tolerance.supportAcquireDistance)) return false;
    if (!overlapIsEnough(horizontalOverlap(body.bounds, edge), tolerance.minimumAcquireOverlap)) return false;
    // An undefined velocity is not trusted to be slow enough.
    return body.velocity.dy <= tolerance.maximumUpwardSpeedToAcquire;
}

// Smallest distance wins; the candidates are already in rank, window and session order, so the first of equal
// distances is the one those keys prefer.
const WindowContactEdge* nearestQualifying(const WindowContactBody& body,
                                           const std::vector<const WindowContactEdge*>& candidates,
                                           const WindowContactTolerance& tolerance) {
    const WindowContactEdge* best = nullptr;
    double bestDistance = 0;
    for (const WindowContactEdge* edge : candidates) {
        if (!qualifies(body, *edge, tolerance)) continue;
        const double distance = std::fabs(gap(body, *edge));
        // A gap of -2 and a gap of +2 tie at distance 2; the one that precedes wins. Because
        // candidates arrive in that order, the earliest qualifying edge of equal distance is kept.
        if (!best || distance < bestDistance || (distance == bestDistance && precedes(*edge, *best))) {
            best = edge;
            bestDistance = distance;
        }
    }
    return best;
}

bool maintains(const WindowContactBody& body, const WindowContactEdge& edge, const WindowContactTolerance& tolerance) {
    // Uses the magnitude, so a body a little past the edge in either direction keeps support
    // within supportMaintainDistance.
    return std::fabs(gap(body, edge)) <= tolerance.supportMaintainDistance &&
           overlapIsEnough(horizontalOverlap(body.bounds, edge), tolerance.minimumMaintainOverlap);
}

WindowSupportLossReason maintenanceLoss(const WindowContactBody& body, const WindowContactEdge& edge,
                                        const WindowContactTolerance& tolerance) {
    // Repeats the distance test of maintains: if the distance passed, the overlap must be what
    // failed.
    return std::fabs(gap(body, edge)) <= tolerance.supportMaintainDistance
               ? WindowSupportLossReason::horizontalOverlapLost
               : WindowSupportLossReason::geometryNoLongerSupports;
}

// Puts the feet exactly on the edge and anchors the body where it stands.
WindowContactResolution supported(const WindowContactBody& body, const WindowContactEdge& edge, bool acquired) {
    // The anchor is the body's offset from the window's left end. For example, body minX 130 and
    // span min 100 give 30, which a ride later adds back to the moved span.
    const WindowSupportState state{WindowSupportKey{edge.sessionID, edge.windowID, WindowEdgeKind::top},
                                   WindowSupportAnchor{body.bounds.minX() - edge.spanMinX()},
                                   edge.currentCoordinate};
    // For example, an edge at 400 and a body minY of 403 give dy -3, which puts the feet exactly
    // on the edge.
    const DesktopVector translation{0, edge.currentCoordinate - body.bounds.minY()};
    return WindowContactResolution{
        translation,
        acquired ? WindowSupportTransition::acquired(state) : WindowSupportTransition::maintained(state),
        state,
        {ResolvedWindowContact{edge.windowID, WindowEdgeKind::top, ResolvedWindowContact::Kind::support, translation}},
    };
}

}  // namespace

WindowContactResolution WindowContactSupport::resolve(const WindowContactBody& body,
                                                      const std::vector<WindowContactEdge>& edges,
                                                      const std::optional<WindowSupportState>& existing,
                                                      const WindowContactTolerance& tolerance) {
    using Loss = WindowSupportLossReason;
    const auto candidates = topCandidates(edges);
    const auto matching = existing ? edgesMatching(*existing, candidates) : std::vector<const WindowContactEdge*>{};

    // A jump ends support before anything else is asked, also for a body that is out of contact.
    if (std::any_of(matching.begin(), matching.end(), [](const WindowContactEdge* e) { return e->discontinuous; })) {
        return WindowContactResolution::lost(Loss::discontinuity);
    }
    if (!body.availability.isAvailable()) {
        // A body with no stored support has nothing to lose, so it gets none.
        return existing ? WindowContactResolution::lost(Loss::userOwnershipChanged) : WindowContactResolution::none;
    }
    if (!body.profile.standsOnWindowEdges) {
        return existing ? WindowContactResolution::lost(Loss::profileDisabled) : WindowContactResolution::none;
    }
    if (!existing) {
        // Acquisition considers every kept top edge, not only matching ones.
        const WindowContactEdge* edge = nearestQualifying(body, candidates, tolerance);
        return edge ? supported(body, *edge, true) : WindowContactResolution::none;
    }
    if (existing->key.edge != WindowEdgeKind::top) return WindowContactResolution::lost(Loss::windowDisappeared);
    if (matching.empty()) {
        // If the window is still seen but under another session, the support is reported as
        // observationReset rather than as a vanished window.
        const bool seenUnderAnotherSession =
            std::any_of(candidates.begin(), candidates.end(),
                        [&](const WindowContactEdge* e) { return e->windowID == existing->key.windowID; });
        return WindowContactResolution::lost(seenUnderAnotherSession ? Loss::observationReset
                                                                     : Loss::windowDisappeared);
    }
    const auto eligible =
        std::find_if(matching.begin(), matching.end(), [](const WindowContactEdge* e) { return e->eligible; });
    if (eligible == matching.end()) return WindowContactResolution::lost(Loss::geometryNoLongerSupports);
    if (!maintains(body, **eligible, tolerance)) {
        return WindowContactResolution::lost(maintenanceLoss(body, **eligible, tolerance));
    }
    // A maintained support is re-anchored where the body stands now. The solver passes the stored
    // anchor to a ride so that riding bodies keep their place on the window.
    return supported(body, **eligible, false);
}

}  // namespace glimmets


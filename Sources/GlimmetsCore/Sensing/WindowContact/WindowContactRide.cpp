/*
 * Moves a body that already stands on a window's top edge along with that edge for one
 * observation. follow first checks that the edge is the stored one, is trusted and is eligible.
 * For a riding profile it then re-places the body at its stored horizontal anchor on the moved
 * window. For any other profile it only keeps the feet on the edge, while the body still overlaps
 * and is close enough. ridden packages either outcome as a maintained support.
 */
#include "Sensing/WindowContact/WindowContactRide.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Keeps the stored key and anchor but records the edge's new coordinate, so the next observation
// compares against where the edge is now. One support contact carries the whole translation.
WindowContactResolution ridden(const WindowSupportState& support, const WindowContactEdge& edge,
                               const DesktopVector& translation) {
    // A translation that is not a number would throw the creature anywhere: the edge does not support it.
    if (!std::isfinite(translation.dx) || !std::isfinite(translation.dy)) {
        return WindowContactResolution::lost(WindowSupportLossReason::geometryNoLongerSupports);
    }
    const WindowSupportState state{support.key, support.anchor, edge.currentCoordinate};
    return WindowContactResolution{
        translation,
        WindowSupportTransition::maintained(state),
        state,
        {ResolvedWindowContact{edge.windowID, WindowEdgeKind::top, ResolvedWindowContact::Kind::support, translation}},
    };
}

}  // namespace

WindowContactResolution WindowContactRide::follow(const WindowContactBody& body, const WindowSupportState& support,
                                                  const WindowContactEdge& topEdge,
                                                  const WindowContactTolerance& tolerance) {
    using Loss = WindowSupportLossReason;
    const WindowContactEdge& edge = topEdge;
    // A mismatch of side, window or session means the stored support no longer names this edge, so
    // it is treated as the window being gone.
    if (edge.kind != WindowEdgeKind::top || support.key.edge != WindowEdgeKind::top ||
        edge.windowID != support.key.windowID || edge.sessionID != support.key.sessionID) {
        return WindowContactResolution::lost(Loss::windowDisappeared);
    }
    // A delta that is not a number is no trusted motion either.
    if (edge.discontinuous || !(std::fabs(edge.delta) <= tolerance.maxTrustedEdgeDelta)) {
        return WindowContactResolution::lost(Loss::discontinuity);
    }
    if (!edge.eligible) return WindowContactResolution::lost(Loss::geometryNoLongerSupports);

    const double c = edge.currentCoordinate;
    const double minX = body.bounds.minX();
    const double minY = body.bounds.minY();

    if (body.profile.ridesMovingWindows) {
        // The body is re-placed from the window's current left end, for example: span min 100 plus
        // anchor 30 gives newMinX 130. A body at minX 120 with width 40 then moves by dx 10 and
        // spans 130 to 170.
        const double newMinX = edge.spanMinX() + support.anchor.horizontalOffsetFromWindowMinX;
        const double newMaxX = newMinX + (body.bounds.maxX() - minX);
        const double overlap = std::min(edge.spanMaxX(), newMaxX) - std::max(edge.spanMinX(), newMinX);
        // A non-positive or undefined overlap counts as none, so it is enough only when the
        // minimum is zero or less.
        const bool enough = overlap > 0 ? overlap >= tolerance.minimumMaintainOverlap
                                        : tolerance.minimumMaintainOverlap <= 0;
        if (!enough) return WindowContactResolution::lost(Loss::horizontalOverlapLost);
        // dy puts the body's minY exactly on the edge coordinate c, however far the edge moved.
        return ridden(support, edge, DesktopVector{newMinX - minX, c - minY});
    }

    // Without riding, the overlap is measured where the body stands now, because the body is never
    // moved sideways.
    double overlap = std::min(edge.spanMaxX(), body.bounds.maxX()) - std::max(edge.spanMinX(), minX);
    if (!(overlap > 0)) overlap = 0;
    const bool closeEnough = std::fabs(c - minY) <= tolerance.supportMaintainDistance;
    if (overlap >= tolerance.minimumMaintainOverlap) {
        return closeEnough ? ridden(support, edge, DesktopVector{0, c - minY})
                           : WindowContactResolution::lost(Loss::geometryNoLongerSupports);
    }
    // Being close but with too little overlap blames the overlap; otherwise the distance is
    // blamed.
    return WindowContactResolution::lost(closeEnough ? Loss::horizontalOverlapLost : Loss::geometryNoLongerSupports);
}

}  // namespace glimmets

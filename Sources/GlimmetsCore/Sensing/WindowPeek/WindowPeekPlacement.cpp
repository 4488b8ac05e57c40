/*
 * Attaches a peeking creature to an edge of the focused window. nearest finds an edge within
 * reach. hold or centeredHold turns it into an along offset, and slidAlong moves that offset with
 * the pointer. placed turns a hold back into a panel origin using the current snapshot. placed and
 * sideSlide share clampedAlong, so the release check measures the same clamp that placement
 * applies.
 */
#include "Sensing/WindowPeek/WindowPeekPlacement.h"

#include <cmath>

namespace glimmets::WindowPeekPlacement {

namespace {

bool isHorizontal(WindowEdgeKind edge) { return edge == WindowEdgeKind::top || edge == WindowEdgeKind::bottom; }

// Distance between the body and the edge line, when the spans along the edge overlap strictly.
std::optional<double> gap(const DesktopRect& body, const DesktopRect& window, WindowEdgeKind edge) {
    if (isHorizontal(edge)) {
        // Strict inequality means spans that only touch at a corner do not count, so a body
        // diagonal to the window gets no edge.
        if (!(body.minX() < window.maxX() && window.minX() < body.maxX())) return std::nullopt;
        // The top edge is the window's maxY, so y grows upward; fabs keeps the gap non-negative
        // whether the body overlaps the line or not.
        return edge == WindowEdgeKind::top ? std::fabs(body.minY() - window.maxY())
                                           : std::fabs(body.maxY() - window.minY());
    }
    if (!(body.minY() < window.maxY() && window.minY() < body.maxY())) return std::nullopt;
    return edge == WindowEdgeKind::left ? std::fabs(body.maxX() - window.minX())
                                        : std::fabs(body.minX() - window.maxX());
}

// The origin moved `intoWindow` points towards the inside of the window.
DesktopPoint tucked(DesktopPoint origin, WindowEdgeKind edge, double intoWindow) {
    // A zero or non-finite offset leaves the origin unchanged; an addition that overflows keeps
    // the old coordinate through keepFinite.
    if (intoWindow == 0 || !std::isfinite(intoWindow)) return origin;
    const auto keepFinite = [](double moved, double old) { return std::isfinite(moved) ? moved : old; };
    switch (edge) {
    // Into the window means down on top, up on bottom, right on the left edge and left on the
    // right edge.
    case WindowEdgeKind::top: origin.y = keepFinite(origin.y - intoWindow, origin.y); break;
    case WindowEdgeKind::bottom: origin.y = keepFinite(origin.y + intoWindow, origin.y); break;
    case WindowEdgeKind::left: origin.x = keepFinite(origin.x + intoWindow, origin.x); break;
    case WindowEdgeKind::right: origin.x = keepFinite(origin.x - intoWindow, origin.x); break;
    }
    return origin;
}

}  // namespace

std::optional<ExternalWindowSnapshot> focusedWindow(const ExternalWindowWorldSnapshot& snapshot) {
    const ExternalWindowSnapshot* best = nullptr;
    for (const ExternalWindowSnapshot& window : snapshot.windows) {
        if (!window.eligibility.isEligible()) continue;
        // Ties on rank go to the smaller raw id, so the choice does not depend on the order of
        // snapshot.windows.
        if (!best || window.zOrderRank < best->zOrderRank ||
            (window.zOrderRank == best->zOrderRank && window.id.rawValue < best->id.rawValue)) {
            best = &window;
        }
    }
    if (!best) return std::nullopt;
    return *best;
}

std::optional<WindowPeekTarget> nearest(const DesktopRect& body, const ExternalWindowWorldSnapshot& snapshot) {
    const auto window = focusedWindow(snapshot);
    if (!window) return std::nullopt;
    const DesktopRect b = body.normalized();
    const DesktopRect w = window->bounds.normalized();
    std::optional<WindowPeekTarget> best;
    for (WindowEdgeKind edge : allWindowEdgeKinds) {
        const auto g = gap(b, w, edge);
        // Edges whose span does not overlap the body, or whose gap is more than 24 points, are
        // skipped.
        if (!g || *g > reach) continue;
        // Using <= plus tieSlack lets a later edge in allWindowEdgeKinds replace an earlier one
        // whose gap is up to 0.5 smaller: gaps of 10 then 10.4 pick the second.
        if (!best || *g <= best->gap + tieSlack) best = WindowPeekTarget{window->id, snapshot.sessionID, edge, *g};
    }
    return best;
}

WindowPeekHold centeredHold(WindowEdgeKind edge, const ExternalWindowSnapshot& window,
                            const ExternalWindowObservationSessionID& sessionID, double width, double height) {
    const DesktopRect w = window.bounds.normalized();
    // Centres by halving the leftover span: a 200-wide window and a 40-wide body on a top edge
    // give along 80. A body larger than the window gives a negative along, which placed clamps.
    const double along = isHorizontal(edge) ? (w.width - width) / 2 : (w.height - height) / 2;
    return WindowPeekHold{window.id, sessionID, edge, along};
}

WindowPeekHold hold(const DesktopRect& body, const WindowPeekTarget& target, const DesktopRect& window) {
    const DesktopRect b = body.normalized();
    const DesktopRect w = window.normalized();
    // Records the body's offset from the window's min corner along the edge, unclamped, so placed
    // puts the body back where it is while that offset is inside the clamp.
    const double along = isHorizontal(target.edge) ? b.minX() - w.minX() : b.minY() - w.minY();
    return WindowPeekHold{target.windowID, target.sessionID, target.edge, along};
}

WindowPeekHold replacing(const WindowPeekHold& hold, double along) {
    WindowPeekHold result = hold;
    result.along = along;
    return result;
}

WindowPeekPose pose(WindowEdgeKind edge, bool stuck) {
    switch (edge) {
    case WindowEdgeKind::top: return WindowPeekPose::top;
    case WindowEdgeKind::bottom: return stuck ? WindowPeekPose::bottomHang : WindowPeekPose::bottom;
    case WindowEdgeKind::left:
    case WindowEdgeKind::right: break;
    }
    return WindowPeekPose::side;
}

std::optional<double> facing(WindowEdgeKind edge) {
    if (edge == WindowEdgeKind::left) return -1.0;
    if (edge == WindowEdgeKind::right) return 1.0;
    return std::nullopt;
}

std::optional<double> slidAlong(const WindowPeekHold& hold, DesktopPoint pointer, DesktopPoint anchor) {
    const double dx = pointer.x - anchor.x;
    const double dy = pointer.y - anchor.y;
    const bool horizontal = isHorizontal(hold.edge);
    const double alongMove = horizontal ? dx : dy;
    const double acrossMove = horizontal ? dy : dx;
    // The negated comparison makes a NaN across-move pull off too; an across-move of exactly 72
    // still slides.
    if (!(std::fabs(acrossMove) <= pullOff)) return std::nullopt;
    return hold.along + alongMove;
}

double clampedAlong(double along, double span, double size) {
    // Example: span 300 and size 40 give a range of -28 to 288, so along -50 becomes -28 and along
    // 400 becomes 288.
    const double lower = overlapMargin - size;
    const double upper = span - overlapMargin;
    double c = lower >= along ? lower : along;
    // Because this bound is applied last, upper wins when lower exceeds it, which happens when
    // span plus size is under 24.
    c = upper < c ? upper : c;
    return c;
}

std::optional<WindowPeekPlacementResult> placed(const WindowPeekHold& hold, const ExternalWindowWorldSnapshot& snapshot,
                                                double width, double height, double intoWindow) {
    // A hold from another observation session never places, even when the window ids coincide.
    if (hold.sessionID != snapshot.sessionID) return std::nullopt;
    if (!(std::isfinite(width) && width > 0 && std::isfinite(height) && height > 0)) return std::nullopt;
    const ExternalWindowSnapshot* window = nullptr;
    for (const ExternalWindowSnapshot& candidate : snapshot.windows) {
        if (candidate.id == hold.windowID) {
            window = &candidate;
            break;
        }
    }
    // A missing or no longer eligible window gives no placement; the first id match is the one
    // used.
    if (!window || !window->eligibility.isEligible()) return std::nullopt;
    const DesktopRect w = window->bounds.normalized();
    const bool horizontal = isHorizontal(hold.edge);
    const double c = clampedAlong(hold.along, horizontal ? w.width : w.height, horizontal ? width : height);

    WindowPeekPlacementResult result;
    switch (hold.edge) {
    // Every origin starts on the edge line before tucking; on top, the panel's bottom sits on the
    // window's maxY.
    case WindowEdgeKind::top: result = {{w.minX() + c, w.maxY()}, WindowPeekPose::top, std::nullopt}; break;
    case WindowEdgeKind::bottom:
        // A placed bottom hold always reports bottomHang, with the panel's top meeting the
        // window's minY.
        result = {{w.minX() + c, w.minY() - height}, WindowPeekPose::bottomHang, std::nullopt};
        break;
    // Left puts the panel's right side on minX and faces -1; right starts at maxX and faces +1.
    case WindowEdgeKind::left: result = {{w.minX() - width, w.minY() + c}, WindowPeekPose::side, -1.0}; break;
    case WindowEdgeKind::right: result = {{w.maxX(), w.minY() + c}, WindowPeekPose::side, 1.0}; break;
    }
    // Huge or infinite bounds can make the origin non-finite, and such a placement is absent
    // rather than returned.
    if (!std::isfinite(result.origin.x) || !std::isfinite(result.origin.y)) return std::nullopt;
    // Tucking after the finite check keeps the result finite, because tucked never writes a
    // non-finite coordinate.
    result.origin = tucked(result.origin, hold.edge, intoWindow);
    return result;
}

double sideSlide(double along, WindowEdgeKind edge, double windowWidth, double windowHeight, double bodyWidth,
                 double bodyHeight) {
    const bool horizontal = isHorizontal(edge);
    const double span = horizontal ? windowWidth : windowHeight;
    if (!std::isfinite(span)) return 0;
    // Example: span 100, size 40 and along 95 clamp to 88, so the slide is 7.
    return std::fabs(clampedAlong(along, span, horizontal ? bodyWidth : bodyHeight) - along);
}

}  // namespace glimmets::WindowPeekPlacement

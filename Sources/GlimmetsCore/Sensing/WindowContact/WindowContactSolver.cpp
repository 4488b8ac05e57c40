/*
 * Solves one body's contacts for one observation. The edges are first cut to a bounded,
 * deterministically ordered set, and support is resolved on that set. When a riding body keeps its
 * support, the result is replaced by a ride of the supporting window. Pushes from the remaining
 * edges are then measured against the body as moved so far and added, up to the pass limit from
 * WindowContactWork. The result also reports how many edges were kept and how many passes ran.
 */
#include "Sensing/WindowContact/WindowContactSolver.h"

#include "Sensing/WindowContact/WindowContactPush.h"
#include "Sensing/WindowContact/WindowContactRide.h"
#include "Sensing/WindowContact/WindowContactSupport.h"
#include "Sensing/WindowContact/WindowContactWork.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace glimmets {

namespace {

// Rank, window number, side (top, bottom, left, right), session; the first 32. Only the kept edges are
// sorted, so many windows cost little more than a pass over them.
std::vector<WindowContactEdge> ordered(const std::vector<WindowContactEdge>& edges) {
    // Sorting indices rather than edges means only the kept edges are ever copied.
    std::vector<std::size_t> order(edges.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto before = [&edges](std::size_t ia, std::size_t ib) {
        const WindowContactEdge& a = edges[ia];
        const WindowContactEdge& b = edges[ib];
        if (a.zOrderRank != b.zOrderRank) return a.zOrderRank < b.zOrderRank;
        if (a.windowID.rawValue != b.windowID.rawValue) return a.windowID.rawValue < b.windowID.rawValue;
        if (a.kind != b.kind) return a.kind < b.kind;
        // Byte order of a UUID is the order of its hexadecimal text.
        if (a.sessionID.rawValue != b.sessionID.rawValue) return a.sessionID.rawValue < b.sessionID.rawValue;
        // The index breaks any remaining tie, so equal edges keep their input order and the
        // comparison stays a strict order.
        return ia < ib;
    };
    const auto keep = std::min<std::size_t>(order.size(), WindowContactWork::maximumCandidateEdgesPerBody);
    // Only the first keep positions come out sorted. For example, with 500 edges and 32 kept, the
    // other 468 are left in no particular order and dropped.
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(keep), order.end(), before);
    std::vector<WindowContactEdge> kept;
    kept.reserve(keep);
    for (std::size_t i = 0; i < keep; ++i) kept.push_back(edges[order[i]]);
    return kept;
}

WindowContactBody shifted(const WindowContactBody& body, const DesktopVector& translation) {
    WindowContactBody moved = body;
    const DesktopRect rect{body.bounds.x + translation.dx, body.bounds.y + translation.dy, body.bounds.width,
                           body.bounds.height};
    // If any component is not finite, the body keeps its original bounds, so pushes are measured
    // from a finite position.
    if (std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height)) {
        moved.bounds = rect;
    }
    return moved;
}

}  // namespace

WindowContactSolveResult WindowContactSolver::solve(const WindowContactBody& body,
                                                    const std::vector<WindowContactEdge>& edges,
                                                    const std::optional<WindowSupportState>& existing,
                                                    const WindowContactTolerance& tolerance) {
    const std::vector<WindowContactEdge> kept = ordered(edges);

    WindowContactResolution resolution = WindowContactSupport::resolve(body, kept, existing, tolerance);
    int passes = 1;

    // A ride needs an existing support. A support acquired in this observation only snaps the feet
    // onto the edge.
    if (resolution.supportTransition.kind() == WindowSupportTransition::Kind::maintained && existing &&
        body.profile.ridesMovingWindows) {
        const auto top = std::find_if(kept.begin(), kept.end(), [&](const WindowContactEdge& e) {
            return e.kind == WindowEdgeKind::top && e.windowID == existing->key.windowID &&
                   e.sessionID == existing->key.sessionID;
        });
        // If the supporting top edge was cut from the kept set, the maintained resolution from the
        // support step stands.
        if (top != kept.end()) {
            // The stored anchor, not the fresh one, so that the body keeps its place on the window.
            resolution = WindowContactRide::follow(body, *existing, *top, tolerance);
            passes = 2;
        }
    }

    std::vector<WindowContactEdge> pushEdges;
    pushEdges.reserve(kept.size());
    for (const auto& edge : kept) {
        // The supporting window's top edge cannot also push the body. It is matched by window
        // only, so top edges of that window under any session are left out.
        const bool supportingTop = resolution.activeSupport && edge.kind == WindowEdgeKind::top &&
                                   edge.windowID == resolution.activeSupport->key.windowID;
        if (!supportingTop) pushEdges.push_back(edge);
    }
    const std::vector<ResolvedWindowContact> pushes =
        WindowContactPush::separations(shifted(body, resolution.translation), pushEdges, tolerance);
    // Every pass already used shrinks the room for pushes, so a ride leaves one push fewer than
    // support alone.
    const auto passesLeft = static_cast<std::size_t>(WindowContactWork::maximumResolutionPasses - passes);
    const auto applied = std::min(pushes.size(), passesLeft);
    // Pushes come ordered, so when the passes run out the later ones are the ones dropped.
    for (std::size_t i = 0; i < applied; ++i) {
        resolution.translation.dx += pushes[i].translation.dx;
        resolution.translation.dy += pushes[i].translation.dy;
        resolution.contacts.push_back(pushes[i]);
    }

    // The pass count is the support pass, plus one for a ride, plus one for each applied push.
    return WindowContactSolveResult{std::move(resolution), static_cast<int>(kept.size()),
                                    passes + static_cast<int>(applied)};
}

}  // namespace glimmets

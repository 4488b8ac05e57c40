/*
 * Advances one body's window attachment from step to step. A held cling or scoop is found again
 * among the step's edges by its key and carried; otherwise a new scoop is tried, then a new cling
 * on edges ordered by rank. Every release, whether from settings, availability, a missing edge or
 * the carrier's own rules, goes through releaseAll, which clears both holds. invalidate and
 * invalidateAll drop holds between steps.
 */
#include "Sensing/WindowContact/WindowAttachmentSession.h"

#include "Sensing/WindowContact/WindowContactCling.h"
#include "Sensing/WindowContact/WindowContactScoop.h"

#include <algorithm>

namespace glimmets {

namespace {

// The pointer points into edges and is valid only while that vector is unchanged; when several
// edges share the key, the first one wins.
const WindowContactEdge* firstMatching(const WindowContactKey& key, const std::vector<WindowContactEdge>& edges) {
    const auto found =
        std::find_if(edges.begin(), edges.end(), [&](const WindowContactEdge& e) { return key.matches(e); });
    return found == edges.end() ? nullptr : &*found;
}

}  // namespace

const WindowAttachmentResolution WindowAttachmentResolution::idle{};

std::optional<WindowContactReleaseReason> WindowAttachmentSession::administrativeRelease(
    const WindowContactBody& body) const {
    // With nothing held there is nothing to release, so resolve goes on to try catching.
    if (!scoop_ && !cling_) return std::nullopt;
    const auto exclusion = body.availability.exclusionReason;
    if (!exclusion) return std::nullopt;
    switch (*exclusion) {
    case WindowEnvironmentalContactExclusionReason::userDragging: return WindowContactReleaseReason::userDragBegan;
    case WindowEnvironmentalContactExclusionReason::heldByMagnet: return WindowContactReleaseReason::magnetCaptureBegan;
    case WindowEnvironmentalContactExclusionReason::hostUnavailable:
    case WindowEnvironmentalContactExclusionReason::hidden: return WindowContactReleaseReason::contactSuppressed;
    }
    // Reached only for a value outside the four enumerators.
    return WindowContactReleaseReason::contactSuppressed;
}

WindowAttachmentResolution WindowAttachmentSession::releaseAll(WindowContactReleaseReason reason,
                                                               std::optional<WindowReleaseImpulse> impulse) {
    // Both holds are dropped, and the result reports no scoop or cling, only the reason and any
    // impulse.
    clear();
    return WindowAttachmentResolution{DesktopVector::zero, reason, std::move(impulse), std::nullopt, std::nullopt};
}

WindowAttachmentResolution WindowAttachmentSession::resolve(const WindowContactBody& body,
                                                            const std::vector<WindowContactEdge>& edges,
                                                            bool globalEnabled, double edgeVelocity,
                                                            bool discontinuous,
                                                            const WindowContactTolerance& tolerance) {
    // A disabled, idle session answers idle rather than a settingsDisabled release, so that
    // release is reported once.
    if (!globalEnabled) {
        if (!scoop_ && !cling_) return WindowAttachmentResolution::idle;
        return releaseAll(WindowContactReleaseReason::settingsDisabled);
    }
    // Availability is checked before any held edge is looked up, so a drag or magnet release takes
    // precedence over windowDisappeared.
    if (const auto reason = administrativeRelease(body)) return releaseAll(*reason);

    // The impulse of a held edge's release; a jump in the step or of the edge passes on nothing.
    const auto releasedFrom = [&](const WindowContactEdge& edge, WindowContactReleaseReason reason) {
        return releaseAll(reason, WindowReleaseImpulseDecision::impulse(body.profile, reason, edge.kind, edgeVelocity,
                                                                        discontinuous || edge.discontinuous));
    };

    // The cling is handled first; a session built with both carries the cling and returns the
    // scoop unchanged.
    if (cling_) {
        const WindowContactEdge* edge = firstMatching(cling_->key, edges);
        if (!edge) return releaseAll(WindowContactReleaseReason::windowDisappeared);
        const WindowClingStep step = WindowContactCling::carry(body, *cling_, *edge, tolerance);
        // The impulse uses the matched edge's kind and counts as discontinuous if either the step
        // or that edge is.
        if (step.kind() == WindowClingStep::Kind::released) return releasedFrom(*edge, *step.releaseReason());
        cling_ = step.cling();
        return WindowAttachmentResolution{step.translation(), std::nullopt, std::nullopt, scoop_, cling_};
    }
    if (scoop_) {
        const WindowContactEdge* edge = firstMatching(scoop_->key, edges);
        if (!edge) return releaseAll(WindowContactReleaseReason::windowDisappeared);
        const WindowAttachmentStep step = WindowContactScoop::carry(body, *scoop_, *edge, tolerance);
        if (step.kind() == WindowAttachmentStep::Kind::released) return releasedFrom(*edge, *step.releaseReason());
        scoop_ = step.scoop();
        return WindowAttachmentResolution{step.translation(), std::nullopt, std::nullopt, scoop_, std::nullopt};
    }

    // A scoop is tried before any cling, so a sweeping edge beats one that is merely touched.
    // Catching moves nothing in this step.
    if (auto scoop = WindowContactScoop::acquire(body, edges, tolerance)) {
        scoop_ = std::move(scoop);
        return WindowAttachmentResolution{DesktopVector::zero, std::nullopt, std::nullopt, scoop_, std::nullopt};
    }
    std::vector<const WindowContactEdge*> ordered;
    ordered.reserve(edges.size());
    for (const auto& edge : edges) ordered.push_back(&edge);
    // Stable, so that the edges of one window keep the observer's order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const WindowContactEdge* a, const WindowContactEdge* b) {
        if (a->zOrderRank != b->zOrderRank) return a->zOrderRank < b->zOrderRank;
        return a->windowID.rawValue < b->windowID.rawValue;
    });
    for (const WindowContactEdge* edge : ordered) {
        if (auto cling = WindowContactCling::acquire(body, *edge, tolerance)) {
            cling_ = std::move(cling);
            return WindowAttachmentResolution{DesktopVector::zero, std::nullopt, std::nullopt, std::nullopt, cling_};
        }
    }
    // No hold and nothing caught: idle, with zero translation.
    return WindowAttachmentResolution::idle;
}

void WindowAttachmentSession::clear() {
    scoop_.reset();
    cling_.reset();
}

bool WindowAttachmentSession::invalidateAll() {
    const bool held = scoop_ || cling_;
    clear();
    return held;
}

// Matches on the window id alone, so a hold from any session or edge of that window is dropped;
// both holds may go in one call.
bool WindowAttachmentSession::invalidate(ExternalWindowID windowID) {
    bool dropped = false;
    if (scoop_ && scoop_->key.windowID == windowID) {
        scoop_.reset();
        dropped = true;
    }
    if (cling_ && cling_->key.windowID == windowID) {
        cling_.reset();
        dropped = true;
    }
    return dropped;
}

}  // namespace glimmets

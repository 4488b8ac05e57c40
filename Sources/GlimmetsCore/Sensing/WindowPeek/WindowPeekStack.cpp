/*
 * Implements the stacking rule by scanning the window snapshots, where a lower zOrderRank means
 * nearer the front. anchor first asks coveredByAnotherApp about the target, and only then looks
 * among our own panels for one in front of it.
 */
#include "Sensing/WindowPeek/WindowPeekStack.h"

#include <algorithm>

namespace glimmets::WindowPeekStack {

namespace {

// False when there is no peek id, so then no window is skipped as the peek panel.
bool isPeek(const ExternalWindowSnapshot& window, std::optional<ExternalWindowID> peekID) {
    return peekID && window.id == *peekID;
}

}  // namespace

bool coveredByAnotherApp(int targetRank, std::optional<ExternalWindowID> peekID,
                         const std::vector<ExternalWindowSnapshot>& windows) {
    return std::any_of(windows.begin(), windows.end(), [&](const ExternalWindowSnapshot& w) {
        // Only a strictly lower rank covers, so a window with the same rank as the target does not
        // count as being in front of it.
        return w.zOrderRank < targetRank && w.eligibility.isEligible() && !isPeek(w, peekID);
    });
}

std::optional<ExternalWindowID> anchor(ExternalWindowID targetID, std::optional<ExternalWindowID> peekID,
                                       const std::vector<ExternalWindowSnapshot>& windows,
                                       const std::unordered_set<ExternalWindowID>& ignoring) {
    const auto target = std::find_if(windows.begin(), windows.end(),
                                     [&](const ExternalWindowSnapshot& w) { return w.id == targetID; });
    if (target == windows.end()) return std::nullopt;
    // Another application in front takes precedence: the panel goes just above the target, so that
    // application's window covers both.
    if (coveredByAnotherApp(target->zOrderRank, peekID, windows)) return targetID;
    const ExternalWindowSnapshot* front = nullptr;
    for (const ExternalWindowSnapshot& w : windows) {
        if (isPeek(w, peekID) || ignoring.contains(w.id)) continue;
        // Only windows excluded because they are ours (glimmetOwned) can become the anchor.
        if (w.eligibility.exclusionReason != ExternalWindowExclusionReason::glimmetOwned) continue;
        // On equal ranks the first one listed.
        if (!front || w.zOrderRank < front->zOrderRank) front = &w;
    }
    // Example: the target has rank 5 and our frontmost panel has rank 2, so that panel is the
    // anchor. If our panel had rank 7, it would lie behind the target, and the target is returned.
    if (front && front->zOrderRank < target->zOrderRank) return front->id;
    return targetID;
}

}  // namespace glimmets::WindowPeekStack

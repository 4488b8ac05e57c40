/*
 * Compares window ranks to tell whether a peek panel is behind, and latches that answer.
 */
#include "Sensing/WindowPeek/WindowPeekCover.h"

namespace glimmets {

std::optional<bool> WindowPeekCover::isBehind(std::optional<int> peekRank, int targetRank) {
    if (!peekRank) return std::nullopt;
    return targetRank < *peekRank;
}

bool WindowPeekCoverLatch::shouldOrder(std::optional<bool> behind) {
    if (!behind) return false;
    if (!*behind) {
        covering = true;
        return false;
    }
    // Behind after having been in front yields true once; staying behind yields false.
    const bool order = covering;
    covering = false;
    return order;
}

}  // namespace glimmets

#pragma once

#include <optional>

namespace glimmets {

// Whether a peek panel has fallen behind the window it is ordered above.
namespace WindowPeekCover {

// Absent when the panel's rank is unknown; otherwise whether the target (or anchor) lies in front of
// the panel (a smaller rank is nearer the front).
std::optional<bool> isBehind(std::optional<int> peekRank, int targetRank);

}  // namespace WindowPeekCover

// Re-orders a peek panel once each time it falls behind after having been seen in front, instead of
// on every sample while it stays behind.
struct WindowPeekCoverLatch {
    // The panel was last seen in front of its anchor, or has just been ordered there.
    bool covering = false;

    // Fed each sample's answer of isBehind: true when the panel must be ordered now. An unknown answer
    // changes nothing; in front arms the latch; behind spends it.
    bool shouldOrder(std::optional<bool> behind);

    bool operator==(const WindowPeekCoverLatch&) const = default;
};

}  // namespace glimmets

#pragma once

#include "Keyboard/KeyboardKeyID.h"

#include <cstdint>
#include <optional>

namespace glimmets {

// The one place where the duck's next destination waits. A burst never queues hops: either the first
// waiting destination keeps its place, or, where stale targets may be skipped, the newest replaces it.
struct KeyboardDuckPendingDestinationSlot {
    static constexpr int capacity = 1;

    struct OfferResult {
        bool changed = false;
        bool skippedStale = false;  // a waiting destination was replaced or dropped

        bool operator==(const OfferResult&) const = default;
    };

    std::optional<KeyboardKeyID> pendingKeyID;
    std::uint64_t replacedCount = 0;  // destinations replaced or dropped as stale

    static const KeyboardDuckPendingDestinationSlot empty;

    bool isEmpty() const { return !pendingKeyID.has_value(); }
    int occupancy() const { return pendingKeyID ? 1 : 0; }

    OfferResult offer(const std::optional<KeyboardKeyID>& keyID, bool allowSkipStale);
    // Both leave `replacedCount` as it is.
    void clear() { pendingKeyID.reset(); }
    std::optional<KeyboardKeyID> take();

    bool operator==(const KeyboardDuckPendingDestinationSlot&) const = default;
};
inline const KeyboardDuckPendingDestinationSlot KeyboardDuckPendingDestinationSlot::empty{};

}  // namespace glimmets

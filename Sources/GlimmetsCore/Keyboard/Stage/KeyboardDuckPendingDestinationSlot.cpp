/*
 * Holds at most one waiting destination. An empty slot takes any key, and an occupied slot is
 * replaced only when skipping stale targets is allowed and the offer differs.
 */
#include "KeyboardDuckPendingDestinationSlot.h"

#include <utility>

namespace glimmets {

KeyboardDuckPendingDestinationSlot::OfferResult KeyboardDuckPendingDestinationSlot::offer(
    const std::optional<KeyboardKeyID>& keyID, bool allowSkipStale) {
    if (!pendingKeyID) {
        if (!keyID) return {false, false};
        pendingKeyID = keyID;
        return {true, false};
    }
    // Offering the waiting key again, or any offer while skipping is not allowed, changes nothing.
    if (keyID == pendingKeyID || !allowSkipStale) return {false, false};
    pendingKeyID = keyID;  // none empties the slot
    ++replacedCount;
    return {true, true};
}

std::optional<KeyboardKeyID> KeyboardDuckPendingDestinationSlot::take() {
    // A moved-from optional still holds a value, so the reset on the next line is what empties the
    // slot.
    auto taken = std::move(pendingKeyID);
    pendingKeyID.reset();
    return taken;
}

}  // namespace glimmets

/*
 * Keeps a one-to-one pairing between holder ids and item ids in two maps that each mutating call
 * updates together, so itemOf and holderOf each answer with one lookup. tryClaim checks both
 * directions before writing both, and release and reset remove entries from both maps at once.
 */
#include "Foundation/PairReservationBook.h"

namespace glimmets {

namespace {

// Returns a copy of the mapped string, or no value when the key is absent.
std::optional<std::string> lookUp(const std::map<std::string, std::string>& map, const std::string& key) {
    const auto found = map.find(key);
    if (found == map.end()) return std::nullopt;
    return found->second;
}

}  // namespace

std::optional<std::string> PairReservationBook::itemOf(const std::string& holderId) const {
    return lookUp(holderToItem_, holderId);
}

std::optional<std::string> PairReservationBook::holderOf(const std::string& itemId) const {
    return lookUp(itemToHolder_, itemId);
}

bool PairReservationBook::tryClaim(const std::string& holderId, const std::string& itemId) {
    // Both checks run before any write, so a refused claim leaves both maps untouched; e.g. with
    // holder A holding item X, claiming (A, Y) fails at this first check.
    if (const auto held = itemOf(holderId); held && *held != itemId) return false;
    if (const auto holder = holderOf(itemId); holder && *holder != holderId) return false;
    holderToItem_[holderId] = itemId;
    itemToHolder_[itemId] = holderId;
    return true;
}

void PairReservationBook::release(const std::optional<std::string>& holderId,
                                  const std::optional<std::string>& itemId) {
    if (holderId) {
        if (const auto found = holderToItem_.find(*holderId); found != holderToItem_.end()) {
            // The mirror entry is erased first, through found->second, because found is
            // invalidated by the erase after it.
            itemToHolder_.erase(found->second);
            holderToItem_.erase(found);
        }
    }
    // Runs after the holder step, so if the holder's pair was this same item it is already gone
    // and this lookup finds nothing.
    if (itemId) {
        if (const auto found = itemToHolder_.find(*itemId); found != itemToHolder_.end()) {
            holderToItem_.erase(found->second);
            itemToHolder_.erase(found);
        }
    }
}

void PairReservationBook::reset() {
    holderToItem_.clear();
    itemToHolder_.clear();
}

}  // namespace glimmets

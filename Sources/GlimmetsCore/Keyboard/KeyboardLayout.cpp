/*
 * Builds a board from its keys, keeping them in the given order and indexing them by id.
 */
#include "KeyboardLayout.h"

#include <utility>

namespace glimmets {

KeyboardLayout::KeyboardLayout(double boardWidth, double boardHeight, std::vector<KeyboardKeyGeometry> keys)
    : boardWidth_(boardWidth), boardHeight_(boardHeight), keys_(std::move(keys)) {
    keysByID_.reserve(keys_.size());
    for (const auto& geometry : keys_) keysByID_.insert_or_assign(geometry.id, geometry);
}

const KeyboardKeyGeometry* KeyboardLayout::key(const KeyboardKeyID& id) const {
    const auto found = keysByID_.find(id);
    // Points into the map's own copy, not into keys_, so for a duplicate id it shows the later
    // key.
    return found == keysByID_.end() ? nullptr : &found->second;
}

}  // namespace glimmets

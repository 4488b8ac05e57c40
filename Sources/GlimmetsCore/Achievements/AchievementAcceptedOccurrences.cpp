/*
 * Keeps ids in a set for lookup and in a deque for age order, trimming the oldest from both once
 * the deque exceeds capacity.
 */
#include "AchievementAcceptedOccurrences.h"

namespace glimmets {

AchievementAcceptedOccurrences::AchievementAcceptedOccurrences(std::initializer_list<AchievementEventID> oldestFirst) {
    for (const auto& id : oldestFirst) insert(id);
}

bool AchievementAcceptedOccurrences::insert(const AchievementEventID& id) {
    // A rejected id never enters order_, so both containers always hold the same ids.
    if (id.isEmpty() || !members_.insert(id).second) return false;
    order_.push_back(id);
    while (order_.size() > capacity) {
        members_.erase(order_.front());
        order_.pop_front();
    }
    return true;
}

}  // namespace glimmets

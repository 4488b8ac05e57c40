/*
 * Keeps a set for membership and a deque for arrival order; past the limit the oldest key leaves
 * both.
 */
#include "GlimmetFailedKeyMemory.h"

#include <algorithm>

namespace glimmets {

GlimmetFailedKeyMemory::GlimmetFailedKeyMemory(int limit)
    : limit_(static_cast<std::size_t>(std::max(1, limit))) {}

void GlimmetFailedKeyMemory::remember(const std::string& key) {
    // A repeated key keeps its original place in the order.
    if (!keys_.insert(key).second) return;
    order_.push_back(key);
    while (order_.size() > limit_) {
        keys_.erase(order_.front());
        order_.pop_front();
    }
}

}  // namespace glimmets

#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_set>

namespace glimmets {

// Remembers the most recent resource keys whose decode failed, oldest forgotten first, so that
// a broken image costs one decode until it is forgotten rather than one per frame.
class GlimmetFailedKeyMemory {
public:
    explicit GlimmetFailedKeyMemory(int limit);  // below 1 counts as 1

    void remember(const std::string& key);
    bool contains(const std::string& key) const { return keys_.count(key) != 0; }
    std::size_t size() const { return order_.size(); }

private:
    std::size_t limit_;
    std::unordered_set<std::string> keys_;
    std::deque<std::string> order_;
};

}  // namespace glimmets

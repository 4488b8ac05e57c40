#pragma once

#include "AchievementIdentity.h"

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <unordered_set>

namespace glimmets {

// The occurrence ids the reducer has applied, oldest first, each once.
//
// Bounded: only the newest `capacity` ids are kept. A creature that lands every minute for months would
// otherwise grow the progress document (rewritten whole on every event) without end. Repeats that matter
// arrive close together (a retried record, a merge of the same recent events), far inside this window;
// an occurrence replayed after more than `capacity` newer ones would count again.
class AchievementAcceptedOccurrences {
public:
    static constexpr std::size_t capacity = 1024;

    AchievementAcceptedOccurrences() = default;
    AchievementAcceptedOccurrences(std::initializer_list<AchievementEventID> oldestFirst);

    bool contains(const AchievementEventID& id) const { return members_.contains(id); }
    // Appends the id as the newest, dropping the oldest beyond the capacity. An empty id or one already
    // present changes nothing; returns whether the id was added.
    bool insert(const AchievementEventID& id);

    const std::deque<AchievementEventID>& oldestFirst() const { return order_; }
    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }

    // Equal when they hold the same ids, in whatever order.
    friend bool operator==(const AchievementAcceptedOccurrences& a, const AchievementAcceptedOccurrences& b) {
        return a.members_ == b.members_;
    }

private:
    std::deque<AchievementEventID> order_;
    std::unordered_set<AchievementEventID> members_;
};

}  // namespace glimmets

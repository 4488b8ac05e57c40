#include "WorldObjects/SpaceActivityLog.h"

namespace glimmets {

SpaceActivityLog& SpaceActivityLog::shared() {
    static SpaceActivityLog log;
    return log;
}

void SpaceActivityLog::record(SpaceActivityEntry entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
    if (entries_.size() > capacity) entries_.pop_front();
}

std::vector<SpaceActivityEntry> SpaceActivityLog::entries() const {
    std::lock_guard lock(mutex_);
    return {entries_.begin(), entries_.end()};
}

void SpaceActivityLog::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace glimmets

#pragma once

#include "AchievementSyncExchange.h"

#include <atomic>
#include <cstdint>

namespace glimmets {

// The sync session's work generation, shared between the session and whoever made it. Raising it makes
// every pass and exchange that started under the old value drop its result at its next check. Read and
// raised from any thread.
class AchievementSyncGeneration {
public:
    explicit AchievementSyncGeneration(std::int64_t value = 0) : value_(value) {}

    std::int64_t value() const { return value_.load(std::memory_order_acquire); }
    // Returns the raised value, so that a caller can capture exactly the generation it made.
    std::int64_t invalidate() { return value_.fetch_add(1, std::memory_order_acq_rel) + 1; }
    AchievementSyncSession current() const { return AchievementSyncSession{value()}; }

private:
    std::atomic<std::int64_t> value_;
};

}  // namespace glimmets

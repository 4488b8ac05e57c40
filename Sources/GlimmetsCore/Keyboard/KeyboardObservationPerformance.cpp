/*
 * Counts, under one mutex, how samples pass from an observer to its subscriber, and coalesces
 * waiting samples so only the newest survives. beginDelivery and endDelivery bracket each
 * delivery. The coalescer's offer reports each replaced sample to the tracker when one is
 * attached. flush hands back the waiting sample and empties the slot.
 */
#include "KeyboardObservationPerformance.h"

#include <algorithm>
#include <utility>

namespace glimmets {

KeyboardObservationPerformanceSnapshot KeyboardObservationPerformanceTracker::snapshot() const {
    const std::lock_guard lock(mutex_);
    return counts_;
}

void KeyboardObservationPerformanceTracker::reset() {
    const std::lock_guard lock(mutex_);
    counts_ = KeyboardObservationPerformanceSnapshot::zero;
}

void KeyboardObservationPerformanceTracker::recordEnableDisableCycle() {
    const std::lock_guard lock(mutex_);
    ++counts_.enableDisableCycles;
}

void KeyboardObservationPerformanceTracker::beginDelivery() {
    const std::lock_guard lock(mutex_);
    ++counts_.currentPending;
    // Example: with two deliveries begun and none ended, pending is 2 and high water becomes 2.
    // After both end, high water stays 2 until reset.
    counts_.queueHighWater = std::max(counts_.queueHighWater, counts_.currentPending);
}

void KeyboardObservationPerformanceTracker::endDelivery() {
    const std::lock_guard lock(mutex_);
    counts_.currentPending = std::max<std::int64_t>(counts_.currentPending - 1, 0);
    ++counts_.deliveredSampleCount;
}

void KeyboardObservationPerformanceTracker::recordCoalesceDrop() {
    const std::lock_guard lock(mutex_);
    ++counts_.droppedByCoalesce;
}

void KeyboardObservationPerformanceTracker::recordBurstDuration(double seconds) {
    const std::lock_guard lock(mutex_);
    counts_.lastBurstDurationSeconds = seconds;
}

void KeyboardObservationLatestWinsCoalescer::offer(const KeyboardObservationSample& sample) {
    if (pending_) {
        ++droppedCount_;
        if (metrics_) metrics_->recordCoalesceDrop();
    }
    pending_ = sample;
    highWater_ = 1;  // one sample at most ever waits
}

std::optional<KeyboardObservationSample> KeyboardObservationLatestWinsCoalescer::flush() {
    // Takes and empties the slot in one step. A flush that finds nothing is not counted.
    auto flushed = std::exchange(pending_, std::nullopt);
    if (flushed) ++flushCount_;
    return flushed;
}

void KeyboardObservationLatestWinsCoalescer::reset() {
    pending_.reset();
    highWater_ = 0;
    droppedCount_ = 0;
    flushCount_ = 0;
}

}  // namespace glimmets

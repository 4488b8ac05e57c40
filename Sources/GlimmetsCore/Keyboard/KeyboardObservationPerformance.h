#pragma once

#include "KeyboardObservationSample.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace glimmets {

struct KeyboardObservationPerformanceSnapshot {
    std::int64_t deliveredSampleCount = 0;
    std::int64_t queueHighWater = 0;
    std::int64_t currentPending = 0;
    std::int64_t droppedByCoalesce = 0;
    std::int64_t enableDisableCycles = 0;
    std::optional<double> lastBurstDurationSeconds;

    static const KeyboardObservationPerformanceSnapshot zero;

    bool operator==(const KeyboardObservationPerformanceSnapshot&) const = default;
};
inline constexpr KeyboardObservationPerformanceSnapshot KeyboardObservationPerformanceSnapshot::zero{};

// Counts how samples flow from an observer to its subscriber. The one keyboard observation type meant
// for several threads: an observer may record from its callback while another thread reads the
// snapshot. One lock guards every field; each operation holds it for its whole body.
class KeyboardObservationPerformanceTracker {
public:
    KeyboardObservationPerformanceSnapshot snapshot() const;
    void reset();
    void recordEnableDisableCycle();
    void beginDelivery();
    // Never lets the pending count go below 0, and counts a delivery either way.
    void endDelivery();
    void recordCoalesceDrop();
    void recordBurstDuration(double seconds);

private:
    mutable std::mutex mutex_;
    KeyboardObservationPerformanceSnapshot counts_;
};

// Keeps at most one pending sample: a newer one replaces it and the replacement is counted.
// One thread; no lock.
class KeyboardObservationLatestWinsCoalescer {
public:
    explicit KeyboardObservationLatestWinsCoalescer(
        std::shared_ptr<KeyboardObservationPerformanceTracker> metrics = nullptr)
        : metrics_(std::move(metrics)) {}

    void offer(const KeyboardObservationSample& sample);
    // The pending sample, which is then gone.
    std::optional<KeyboardObservationSample> flush();
    // Leaves the metrics alone.
    void reset();

    const std::optional<KeyboardObservationSample>& pending() const { return pending_; }
    std::int64_t highWater() const { return highWater_; }
    std::int64_t droppedCount() const { return droppedCount_; }
    std::int64_t flushCount() const { return flushCount_; }
    const std::shared_ptr<KeyboardObservationPerformanceTracker>& metrics() const { return metrics_; }

private:
    std::optional<KeyboardObservationSample> pending_;
    std::int64_t highWater_ = 0;
    std::int64_t droppedCount_ = 0;
    std::int64_t flushCount_ = 0;
    const std::shared_ptr<KeyboardObservationPerformanceTracker> metrics_;
};

}  // namespace glimmets

#pragma once

#include "KeyboardObservationSample.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

// The three ways an activity sync may be obtained, with fixed audit labels.
enum class KeyboardActivitySyncClassification : std::uint8_t {
    lowerPrivilegePlatformPath,
    privacyProjectionOfExactSync,
    rejected,
};

std::string_view auditLabel(KeyboardActivitySyncClassification classification);

// Turns the system's global key-down and key-up counters, polled by the activity observer, into an
// observation sample. It never sees which keys were typed, so its samples never claim key identity.
class KeyboardActivityAggregateEngine {
public:
    struct Snapshot {
        std::uint32_t keyDownCounter = 0;
        std::uint32_t keyUpCounter = 0;
        double secondsSinceLastKeyDown = 0;
        double at = 0;  // seconds on the observer's clock

        bool operator==(const Snapshot&) const = default;
    };

    enum class ApplyResult : std::uint8_t { updated, unchanged };

    KeyboardActivityAggregateEngine() = default;
    explicit KeyboardActivityAggregateEngine(const KeyboardObservationSample& start) : sample_(start) {}

    const KeyboardObservationSample& sample() const { return sample_; }

    void reset();
    // The first snapshot only sets the baseline. Counters that wrap past 2^32 count the small true delta.
    ApplyResult apply(const Snapshot& snapshot);

    bool operator==(const KeyboardActivityAggregateEngine&) const = default;

private:
    KeyboardObservationSample sample_ = KeyboardObservationSample::cleared;
    std::optional<std::uint32_t> lastKeyDownCounter_;
    std::optional<std::uint32_t> lastKeyUpCounter_;
    std::optional<double> lastActivityTime_;
};

}  // namespace glimmets

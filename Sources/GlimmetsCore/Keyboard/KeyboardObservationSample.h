#pragma once

#include <cstdint>
#include <optional>

namespace glimmets {

// Whether keyboard observation works, and if not, why.
enum class KeyboardObservationCapability : std::uint8_t {
    unknown,                // nothing known yet (the cleared sample)
    available,              // the observer runs
    permissionUnavailable,  // listen access is not granted
    permissionDenied,       // access revoked, or the product setting turned observation off
    systemDisabled,         // the system disabled the observer
    secureInputActive,      // a password field has focus; typing is hidden from observers
};

// Intervals between consecutive key edges. Each bucket includes its lower bound.
struct KeyboardObservationCadenceBuckets {
    std::int64_t under50ms = 0;
    std::int64_t from50to150ms = 0;
    std::int64_t from150to400ms = 0;
    std::int64_t from400msAndAbove = 0;

    static const KeyboardObservationCadenceBuckets empty;

    // A negative interval counts under 50 ms; one that is not a number counts 400 ms and above.
    void recordInterval(double seconds) {
        const double ms = seconds * 1000;
        if (ms < 50) {
            ++under50ms;
        } else if (ms < 150) {
            ++from50to150ms;
        } else if (ms < 400) {
            ++from150to400ms;
        } else {
            ++from400msAndAbove;
        }
    }
    std::int64_t total() const { return under50ms + from50to150ms + from150to400ms + from400msAndAbove; }

    bool operator==(const KeyboardObservationCadenceBuckets&) const = default;
};
inline constexpr KeyboardObservationCadenceBuckets KeyboardObservationCadenceBuckets::empty{};

// What a keyboard observer saw: counts, cadence and flags. It never holds a key code, a character,
// text or the time of a single key. Within one observer run the counts only grow.
struct KeyboardObservationSample {
    std::int64_t eventCount = 0;  // presses and releases together
    std::int64_t pressCount = 0;
    std::int64_t releaseCount = 0;
    KeyboardObservationCadenceBuckets cadenceBuckets{};
    // Some edge of this run came with a key identity (an exact observer); sticky until cleared.
    bool hasOpaqueKeyIdentity = false;
    std::optional<double> lastCallbackLatency;
    KeyboardObservationCapability capability = KeyboardObservationCapability::unknown;
    bool hadDroppedEvents = false;
    bool wasDisabledBySystem = false;
    bool wasRestarted = false;

    static const KeyboardObservationSample cleared;

    bool operator==(const KeyboardObservationSample&) const = default;
};
inline constexpr KeyboardObservationSample KeyboardObservationSample::cleared{};

}  // namespace glimmets

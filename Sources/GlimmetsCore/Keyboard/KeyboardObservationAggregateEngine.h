#pragma once

#include "KeyboardObservationSample.h"

#include <cstdint>
#include <optional>

namespace glimmets {

// Folds the key edges of an exact observer into a running sample. Each exact observer owns one and
// resets it whenever it starts, stops or is torn down. Constant time and no allocation per edge.
struct KeyboardObservationAggregateEngine {
    struct Edge {
        enum class Kind : std::uint8_t { press, release, systemDisabled };

        Kind kind = Kind::press;
        bool opaqueIdentityAvailable = false;  // the edge carried a key code
        double at = 0;                         // seconds on the observer's clock

        static constexpr Edge press(bool opaqueIdentityAvailable, double at) {
            return {Kind::press, opaqueIdentityAvailable, at};
        }
        static constexpr Edge release(bool opaqueIdentityAvailable, double at) {
            return {Kind::release, opaqueIdentityAvailable, at};
        }
        // The system switched the observer off.
        static constexpr Edge systemDisabled() { return {Kind::systemDisabled, false, 0}; }

        bool operator==(const Edge&) const = default;
    };

    enum class ApplyResult : std::uint8_t { updated, systemDisabled };

    KeyboardObservationSample sample = KeyboardObservationSample::cleared;
    std::optional<double> lastEventTime;

    KeyboardObservationAggregateEngine() = default;
    explicit KeyboardObservationAggregateEngine(const KeyboardObservationSample& start) : sample(start) {}

    void reset();
    ApplyResult apply(const Edge& edge);

    bool operator==(const KeyboardObservationAggregateEngine&) const = default;
};

}  // namespace glimmets

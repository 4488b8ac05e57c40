#pragma once

#include <cstdint>

namespace glimmets {

// How far a pulled head may go, how long faces last and the largest step the model integrates; set by
// name.
struct SpringLoadedGrumpTuning {
    double maxOffset = 0;  // sideways, points
    // Points; an upward or downward limit left out is the sideways one. The downward one is also the
    // ceiling of the idle-surprise floor nod.
    double maxOffsetUp = maxOffset;
    double maxOffsetDown = maxOffset;
    double maxAngle = 0;  // radians
    double doubleClickWindow = 0;
    double pokeFaceDuration = 0;
    double blinkInterval = 0;
    double blinkDuration = 0;
    double maxDeltaTime = 0;

    bool operator==(const SpringLoadedGrumpTuning&) const = default;
};

// The bounds of a head pull; the same numbers as every identity's tuning.
namespace SpringLoadedGrumpPull {
inline constexpr double sideways = 56;
inline constexpr double up = 80;
inline constexpr double down = 64;
inline constexpr double angle = 0.6108652381980153;  // 35 degrees
}  // namespace SpringLoadedGrumpPull

// How a press holds the character: the whole panel is carried, or the head is pulled on its spring.
enum class SpringLoadedGrip : std::uint8_t {
    carry,
    pull,
};

}  // namespace glimmets

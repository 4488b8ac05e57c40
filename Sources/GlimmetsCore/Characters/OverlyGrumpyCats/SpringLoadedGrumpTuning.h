#pragma once

#include <cstdint>
#include <optional>

namespace glimmets {

// How far a pulled head may go, how long faces last and the largest step the model integrates.
struct SpringLoadedGrumpTuning {
    double maxOffset = 0;      // sideways, points
    double maxOffsetUp = 0;    // points
    double maxOffsetDown = 0;  // points; also the ceiling of the idle-surprise floor nod
    double maxAngle = 0;       // radians
    double doubleClickWindow = 0;
    double pokeFaceDuration = 0;
    double blinkInterval = 0;
    double blinkDuration = 0;
    double maxDeltaTime = 0;

    SpringLoadedGrumpTuning() = default;
    // An absent upward or downward limit is the sideways one.
    SpringLoadedGrumpTuning(double maxOffset, std::optional<double> maxOffsetUp, std::optional<double> maxOffsetDown,
                            double maxAngle, double doubleClickWindow, double pokeFaceDuration, double blinkInterval,
                            double blinkDuration, double maxDeltaTime);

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

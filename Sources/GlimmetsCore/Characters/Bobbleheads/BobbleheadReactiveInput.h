#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>
#include <optional>

namespace glimmets {

enum class BobbleheadActivityIntensity : std::uint8_t { quiet, active, rapid, frenzy };

// Outside activity a bobblehead can react to.
struct BobbleheadReactiveStimulus {
    enum class Kind : std::uint8_t { typing, nearbyWindow, idleWake };

    Kind kind = Kind::idleWake;
    BobbleheadActivityIntensity intensity = BobbleheadActivityIntensity::quiet;  // typing
    DesktopPoint direction;  // nearby window, screen orientation (y up)
    double strength = 0;     // nearby window, nominally 0 to 1

    static BobbleheadReactiveStimulus typing(BobbleheadActivityIntensity intensity);
    static BobbleheadReactiveStimulus nearbyWindow(DesktopPoint direction, double strength);
    static BobbleheadReactiveStimulus idleWake();

    bool operator==(const BobbleheadReactiveStimulus&) const = default;
};

struct BobbleheadReactiveImpulse {
    DesktopPoint direction;  // unit length
    double speed = 0;        // points per second

    bool operator==(const BobbleheadReactiveImpulse&) const = default;
};

namespace BobbleheadReactiveInput {

// The head impulse for a stimulus, its speed never above the smaller of the two speeds. Absent (not
// zero) for quiet typing, a window without a direction or a non-positive strength.
std::optional<BobbleheadReactiveImpulse> impulse(const BobbleheadReactiveStimulus& stimulus, double hoverSpeed,
                                                 double tapSpeed);

}  // namespace BobbleheadReactiveInput

namespace BobbleheadTypingIntensity {

// Grades the key presses since the previous sample: none quiet, one active, two or three rapid, more frenzy.
BobbleheadActivityIntensity intensity(int pressDelta);

}  // namespace BobbleheadTypingIntensity

}  // namespace glimmets

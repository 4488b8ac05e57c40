/*
 * Turns outside activity into a head impulse for a bobblehead. The factories fill only the fields
 * of their own kind, and impulse() maps a stimulus to a unit direction and a speed, both capped by
 * the smaller of the non-negative hover and tap speeds. intensity() grades key-press counts into
 * the levels that a typing stimulus carries.
 */
#include "BobbleheadReactiveInput.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

BobbleheadReactiveStimulus BobbleheadReactiveStimulus::typing(BobbleheadActivityIntensity intensity) {
    BobbleheadReactiveStimulus stimulus;
    stimulus.kind = Kind::typing;
    stimulus.intensity = intensity;
    return stimulus;
}

BobbleheadReactiveStimulus BobbleheadReactiveStimulus::nearbyWindow(DesktopPoint direction, double strength) {
    BobbleheadReactiveStimulus stimulus;
    stimulus.kind = Kind::nearbyWindow;
    stimulus.direction = direction;
    stimulus.strength = strength;
    return stimulus;
}

// Kind defaults to idleWake, so a default-built stimulus is an idle wake with zero strength and a
// zero direction.
BobbleheadReactiveStimulus BobbleheadReactiveStimulus::idleWake() { return BobbleheadReactiveStimulus{}; }

namespace BobbleheadReactiveInput {

std::optional<BobbleheadReactiveImpulse> impulse(const BobbleheadReactiveStimulus& stimulus, double hoverSpeed,
                                                 double tapSpeed) {
    // Negative speeds count as zero: with tap 120 and hover 80 the cap is 80, and with tap −5 it
    // is 0.
    const double cap = std::min(std::max(tapSpeed, 0.0), std::max(hoverSpeed, 0.0));
    switch (stimulus.kind) {
        case BobbleheadReactiveStimulus::Kind::typing: {
            double factor = 0;
            switch (stimulus.intensity) {
                case BobbleheadActivityIntensity::quiet: return std::nullopt;
                case BobbleheadActivityIntensity::active: factor = 0.25; break;
                case BobbleheadActivityIntensity::rapid: factor = 0.55; break;
                case BobbleheadActivityIntensity::frenzy: factor = 1; break;
            }
            // Typing always pushes along +x; with hover 80 and rapid typing the speed is min(80,
            // 44) = 44.
            return BobbleheadReactiveImpulse{DesktopPoint{1, 0}, std::min(cap, hoverSpeed * factor)};
        }
        case BobbleheadReactiveStimulus::Kind::nearbyWindow: {
            const double length = std::hypot(stimulus.direction.x, stimulus.direction.y);
            const double k = stimulus.strength;
            // The negated tests also turn away a NaN length or strength, since every comparison
            // with NaN is false.
            if (!(length > 0.0001) || !(k > 0)) return std::nullopt;
            const DesktopPoint unit{stimulus.direction.x / length, stimulus.direction.y / length};
            // A strength above 1 counts as 1: direction (3, 4) with strength 0.5 and hover 80
            // gives (0.6, 0.8) at 40.
            return BobbleheadReactiveImpulse{unit, std::min(cap, k <= 1 ? hoverSpeed * k : hoverSpeed)};
        }
        // Straight up in screen orientation, at the full cap.
        case BobbleheadReactiveStimulus::Kind::idleWake: return BobbleheadReactiveImpulse{DesktopPoint{0, 1}, cap};
    }
    // Reached only for a kind value outside the enumerators.
    return std::nullopt;
}

}  // namespace BobbleheadReactiveInput

namespace BobbleheadTypingIntensity {

// A press delta of 2 gives rapid and 4 gives frenzy; a negative delta counts as quiet.
BobbleheadActivityIntensity intensity(int pressDelta) {
    if (pressDelta <= 0) return BobbleheadActivityIntensity::quiet;
    if (pressDelta == 1) return BobbleheadActivityIntensity::active;
    if (pressDelta <= 3) return BobbleheadActivityIntensity::rapid;
    return BobbleheadActivityIntensity::frenzy;
}

}  // namespace BobbleheadTypingIntensity

}  // namespace glimmets

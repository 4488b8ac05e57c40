/*
 * Scalar rules for creature chances and timers. Each function maps non-finite or out-of-range
 * input to a fixed value instead of failing.
 */
#include "GlimmetLocalLife.h"

#include <algorithm>
#include <cmath>

namespace glimmets::GlimmetLocalLife {

Locomotion locomotion(bool standStillEnabled) {
    return standStillEnabled ? Locomotion::suppressed : Locomotion::allowed;
}

bool acceptsChance(double cooldownRemaining, double chance, double randomUnit) {
    // A positive, infinite or NaN cooldown refuses.
    const bool cooldownOver = cooldownRemaining == 0 || (std::isfinite(cooldownRemaining) && cooldownRemaining < 0);
    if (!cooldownOver) return false;
    // A chance above 1 counts as 1. With a chance of 1 and a unit of exactly 1, `1 < 1` fails, so
    // the chance is refused. With a chance of 0.5 and a unit of 0.3, it is accepted.
    const double c = std::isfinite(chance) && chance > 0 ? std::min(chance, 1.0) : 0.0;
    double r = randomUnit;
    if (!std::isfinite(randomUnit)) {
        r = 1;
    } else if (randomUnit <= 0) {
        r = 0;
    } else if (randomUnit > 1) {
        r = 1;
    }
    return r < c;
}

double advancedCooldown(double remaining, double deltaTime) {
    const double r = std::isfinite(remaining) && remaining >= 0 ? remaining : 0.0;
    if (std::isfinite(deltaTime) && deltaTime > 0) return std::max(r - deltaTime, 0.0);
    return r;
}

double advancedElapsed(double elapsed, double deltaTime) {
    const double e = std::isfinite(elapsed) && elapsed >= 0 ? elapsed : 0.0;
    // A negative or broken elapsed time restarts at 0. A zero, negative or broken step leaves it
    // unchanged.
    return std::isfinite(deltaTime) && deltaTime > 0 ? e + deltaTime : e;
}

bool offerIsDue(double elapsed, double interval) {
    // An infinite or NaN interval never comes due, so a HUGE_VAL interval waits forever.
    return std::isfinite(elapsed) && std::isfinite(interval) && elapsed >= interval;
}

// Zero starts the wait for the next offer from the beginning.
double deferredElapsed() { return 0; }

double choiceUnit(double randomUnit) {
    if (!std::isfinite(randomUnit)) return 0;
    // A unit of 1 becomes `largestUnitBelowOne`, so `unit * count` truncates to at most count - 1.
    return std::clamp(randomUnit, 0.0, largestUnitBelowOne);
}

}  // namespace glimmets::GlimmetLocalLife

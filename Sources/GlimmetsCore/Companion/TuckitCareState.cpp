/*
 * Brings stored care state into range before the care loop uses it. Meters are clamped to 0…1;
 * sanitizingClamp repairs a non-finite meter to full, while arithmeticClamp maps it to empty.
 */
#include "TuckitCareState.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Only reached with finite values, because std::clamp would pass a NaN through unchanged.
double clampFinite(double value) { return std::clamp(value, 0.0, 1.0); }

}  // namespace

double TuckitCareMeter::sanitizingClamp(double value) { return std::isfinite(value) ? clampFinite(value) : 1; }

double TuckitCareMeter::arithmeticClamp(double value) { return std::isfinite(value) ? clampFinite(value) : 0; }

TuckitCareState TuckitCareState::sanitized(double now) const {
    TuckitCareState result = *this;
    result.hunger = TuckitCareMeter::sanitizingClamp(hunger);
    result.energy = TuckitCareMeter::sanitizingClamp(energy);
    result.happiness = TuckitCareMeter::sanitizingClamp(happiness);
    result.lastTick = std::isfinite(lastTick) ? lastTick : now;
    // A negative count becomes 0 and one above maxPlayCount becomes 1000000.
    result.playCount = std::clamp<std::int64_t>(playCount, 0, maxPlayCount);
    return result;
}

}  // namespace glimmets

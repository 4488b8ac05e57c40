/*
 * Turns a possibly bad tuning into one the walker can run on, by applying one small rule per
 * field. cleaned() runs them in an order where each maximum is checked against its minimum after
 * that minimum is cleaned, not against the raw value.
 */
#include "ZuzoroRozavTuning.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

// Example: 0.0 gives 0.01, 2.5 stays 2.5, and infinity or NaN gives the fallback.
double ZuzoroRozavTuning::cleanedDuration(double value, double fallback) {
    return std::isfinite(value) ? std::max(value, 0.01) : fallback;
}

double ZuzoroRozavTuning::cleanedMaximum(double value, double minimum) {
    return std::isfinite(value) && value >= minimum ? value : minimum;
}

double ZuzoroRozavTuning::cleanedCooldown(double value, double fallback) {
    return std::isfinite(value) ? std::max(value, 0.0) : fallback;
}

double ZuzoroRozavTuning::cleanedChance(double value, double fallback) {
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : fallback;
}

double ZuzoroRozavTuning::cleanedFrameDuration(double value) { return value > 0.01 ? value : 0.01; }

ZuzoroRozavTuning ZuzoroRozavTuning::cleaned(const ZuzoroRozavTuning& raw, const ZuzoroRozavTuning& fallback) {
    ZuzoroRozavTuning tuning = raw;
    tuning.idleDuration = cleanedDuration(raw.idleDuration, fallback.idleDuration);
    // The maximum is compared with tuning.idleDuration, cleaned on the line above, so a raw idle
    // of 0 and a raw maximum of 0.005 end as 0.01 and 0.01.
    tuning.maximumIdleDuration = cleanedMaximum(raw.maximumIdleDuration, tuning.idleDuration);
    tuning.wanderDuration = cleanedDuration(raw.wanderDuration, fallback.wanderDuration);
    tuning.maximumWanderDuration = cleanedMaximum(raw.maximumWanderDuration, tuning.wanderDuration);
    tuning.ambientActionCooldown = cleanedCooldown(raw.ambientActionCooldown, fallback.ambientActionCooldown);
    tuning.ambientActionChance = cleanedChance(raw.ambientActionChance, fallback.ambientActionChance);
    tuning.walkFrameDuration = cleanedFrameDuration(raw.walkFrameDuration);
    return tuning;
}

}  // namespace glimmets

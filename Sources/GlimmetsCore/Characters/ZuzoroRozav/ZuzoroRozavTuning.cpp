#include "ZuzoroRozavTuning.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

double positiveDuration(double value, double fallback) {
    return std::isfinite(value) ? std::max(value, 0.01) : fallback;
}

double maximumOf(double value, double minimum) { return std::isfinite(value) && value >= minimum ? value : minimum; }

}  // namespace

ZuzoroRozavTuning ZuzoroRozavTuning::cleaned(const ZuzoroRozavTuning& raw, const ZuzoroRozavTuning& fallback) {
    ZuzoroRozavTuning tuning = raw;
    tuning.idleDuration = positiveDuration(raw.idleDuration, fallback.idleDuration);
    tuning.maximumIdleDuration = maximumOf(raw.maximumIdleDuration, tuning.idleDuration);
    tuning.wanderDuration = positiveDuration(raw.wanderDuration, fallback.wanderDuration);
    tuning.maximumWanderDuration = maximumOf(raw.maximumWanderDuration, tuning.wanderDuration);
    tuning.ambientActionCooldown =
        std::isfinite(raw.ambientActionCooldown) ? std::max(raw.ambientActionCooldown, 0.0) : fallback.ambientActionCooldown;
    tuning.ambientActionChance =
        std::isfinite(raw.ambientActionChance) ? std::clamp(raw.ambientActionChance, 0.0, 1.0) : fallback.ambientActionChance;
    // A NaN frame duration would freeze the walk cycle; it counts as too short.
    tuning.walkFrameDuration = raw.walkFrameDuration > 0.01 ? raw.walkFrameDuration : 0.01;
    return tuning;
}

}  // namespace glimmets

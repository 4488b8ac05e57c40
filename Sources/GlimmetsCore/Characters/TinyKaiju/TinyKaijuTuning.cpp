/*
 * Implements the two floor helpers the members' tunings share and the cleaning of the personality
 * tuning. Cleaning replaces each non-finite field with the value of a default-built tuning and
 * clamps or raises the rest into range.
 */
#include "TinyKaijuTuning.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace TinyKaijuTuningRules {

// A NaN fails the comparison and so yields the minimum, while +infinity passes and is kept.
double atLeast(double value, double minimum) { return value >= minimum ? value : minimum; }

double finiteAtLeastOr(double value, double minimum, double fallback) {
    if (!std::isfinite(value)) return fallback;
    return value >= minimum ? value : minimum;
}

}  // namespace TinyKaijuTuningRules

TinyKaijuPersonalityTuning TinyKaijuPersonalityTuning::cleaned() const {
    using namespace TinyKaijuTuningRules;
    // The shortest wait between two Stand Still poses.
    constexpr double minimumDelay = 0.01;
    // A default-built tuning supplies the fallbacks (0.35, 8, 6 and 14), so they follow the
    // header's initialisers.
    const TinyKaijuPersonalityTuning fallback;
    TinyKaijuPersonalityTuning clean;
    clean.ambientPersonalityChance = std::isfinite(ambientPersonalityChance)
                                         ? std::clamp(ambientPersonalityChance, 0.0, 1.0)
                                         : fallback.ambientPersonalityChance;
    clean.personalityCooldown =
        !std::isfinite(personalityCooldown) ? fallback.personalityCooldown : std::max(personalityCooldown, 0.0);
    clean.standStillPersonalityMinDelay =
        finiteAtLeastOr(standStillPersonalityMinDelay, minimumDelay, fallback.standStillPersonalityMinDelay);
    // The maximum is cleaned after the minimum and floored at the cleaned value. For example, a
    // minimum of 20 with a maximum of 10 gives 20 for both.
    clean.standStillPersonalityMaxDelay = finiteAtLeastOr(
        standStillPersonalityMaxDelay, clean.standStillPersonalityMinDelay, fallback.standStillPersonalityMaxDelay);
    return clean;
}

}  // namespace glimmets

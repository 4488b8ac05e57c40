#include "TinyKaijuTuning.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace TinyKaijuTuningRules {

double atLeast(double value, double minimum) { return value >= minimum ? value : minimum; }

double finiteAtLeastOr(double value, double minimum, double fallback) {
    if (!std::isfinite(value)) return fallback;
    return value >= minimum ? value : minimum;
}

}  // namespace TinyKaijuTuningRules

TinyKaijuPlainTuning TinyKaijuPlainTuning::cleaned(const TinyKaijuPlainTuning& raw, const TinyKaijuPlainTuning& fallback) {
    using namespace TinyKaijuTuningRules;
    TinyKaijuPlainTuning clean = raw;
    clean.idleDuration = finiteAtLeastOr(raw.idleDuration, minimumSpellDuration, fallback.idleDuration);
    clean.walkDuration = finiteAtLeastOr(raw.walkDuration, minimumSpellDuration, fallback.walkDuration);
    clean.walkFrameDuration = finiteAtLeastOr(raw.walkFrameDuration, minimumFrameDuration, fallback.walkFrameDuration);
    return clean;
}

TinyKaijuPersonalityTuning TinyKaijuPersonalityTuning::cleaned(double chance, double cooldown, double minDelay,
                                                               double maxDelay) {
    using namespace TinyKaijuTuningRules;
    // The shortest wait between two Stand Still poses.
    constexpr double minimumDelay = 0.01;
    const TinyKaijuPersonalityTuning fallback;
    TinyKaijuPersonalityTuning clean;
    clean.ambientPersonalityChance =
        std::isfinite(chance) ? std::clamp(chance, 0.0, 1.0) : fallback.ambientPersonalityChance;
    clean.personalityCooldown = !std::isfinite(cooldown) ? fallback.personalityCooldown : std::max(cooldown, 0.0);
    clean.standStillPersonalityMinDelay =
        finiteAtLeastOr(minDelay, minimumDelay, fallback.standStillPersonalityMinDelay);
    clean.standStillPersonalityMaxDelay =
        finiteAtLeastOr(maxDelay, clean.standStillPersonalityMinDelay, fallback.standStillPersonalityMaxDelay);
    return clean;
}

TinyKaijuWalkerTuning TinyKaijuPlainTuning::walkerTuning() const {
    return {.gravity = gravity, .walkSpeed = walkSpeed, .idleDuration = idleDuration,
            .walkFrameDuration = walkFrameDuration, .landingDuration = landingDuration,
            .airDragPerSecond = airDragPerSecond};
}

}  // namespace glimmets

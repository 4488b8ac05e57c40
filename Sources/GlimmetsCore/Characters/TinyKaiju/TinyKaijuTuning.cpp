#include "TinyKaijuTuning.h"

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

TinyKaijuWalkerTuning TinyKaijuPlainTuning::walkerTuning() const {
    return {gravity, walkSpeed, idleDuration, walkFrameDuration, landingDuration, airDragPerSecond};
}

}  // namespace glimmets

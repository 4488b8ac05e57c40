/*
 * Gives the lounger sources their defaults and draws, and cleans the lounger tunings. fillDefaults
 * must run before any draw, because unitDraw, takesOffer and the facing default call randomUnit
 * directly.
 */
#include "OffDutyLounger.h"

#include "Motion/UniformDraws.h"

#include <algorithm>

namespace glimmets {

void OffDutyLoungerSources::adopt(OffDutyPropAdmission admission) {
    requestPropAdmission = std::move(admission.requestPropAdmission);
    releasePropAdmission = std::move(admission.releasePropAdmission);
}

void OffDutyLoungerSources::fillDefaults(double edgeChillChanceOnWall) {
    if (!randomUnit) randomUnit = &motion::systemUnitRandom;
    // Captures a copy of randomUnit as filled on the line above, so replacing randomUnit later
    // does not change the facing draws.
    if (!chooseFacing) chooseFacing = [random = randomUnit] { return random() < 0.5 ? -1.0 : 1.0; };
    if (!rollEdgeChill) {
        // Unlike the other defaults, this roll uses the system half-open draw rather than
        // randomUnit, and its wall chance is fixed at fill time.
        rollEdgeChill = [chance = edgeChillChanceOnWall] { return motion::systemHalfOpenUnitRandom() < chance; };
    }
}

double OffDutyLoungerSources::unitDraw() const { return OffDutyLounger::unitFraction(randomUnit()); }

GlimmetActivityPolicy OffDutyLoungerSources::policy() const {
    return activityPolicy ? activityPolicy() : GlimmetActivityPolicy::forMode(GlimmetActivityMode::normal);
}

bool OffDutyLoungerSources::takesOffer(double baseChance) const {
    const std::optional<double> offer = policy().ambientOfferChance(baseChance);
    return offer && unitDraw() < *offer;
}

namespace OffDutyLounger {

// For example, 1.0 becomes 0.999999999, while −0.2, 0 and NaN all become 0.
double unitFraction(double u) { return std::isfinite(u) && u > 0 ? std::min(u, largestUnit) : 0; }

void cleanDuration(double& value, double fallback) { value = std::isfinite(value) ? std::max(value, 0.01) : fallback; }

void cleanRange(double& minimum, double& maximum, double fallbackMinimum, double fallbackMaximum) {
    cleanDuration(minimum, fallbackMinimum);
    cleanDuration(maximum, fallbackMaximum);
    // Example: a minimum of 3 with a maximum of 1 leaves the range at 3 to 3. A maximum that is
    // not finite takes its fallback before the raise.
    maximum = std::max(maximum, minimum);
}

void cleanChance(double& value) { value = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0; }

void cleanDelay(double& value, double fallback) { value = std::isfinite(value) ? std::max(value, 0.0) : fallback; }

void cleanSharedTuning(OffDutyLoungerTuning& t, const OffDutyLoungerTuning& own) {
    cleanRange(t.idleDuration, t.maximumIdleDuration, own.idleDuration, own.maximumIdleDuration);
    cleanRange(t.walkDuration, t.maximumWalkDuration, own.walkDuration, own.maximumWalkDuration);
    cleanDuration(t.walkFrameDuration, own.walkFrameDuration);
    cleanRange(t.edgeChillDuration, t.maximumEdgeChillDuration, own.edgeChillDuration, own.maximumEdgeChillDuration);
    // The two chances get no fallback: a value that is not finite becomes 0 rather than the
    // lounger's own value.
    cleanChance(t.edgeChillChanceOnWall);
    cleanDuration(t.pokeFrameDuration, own.pokeFrameDuration);
    cleanChance(t.lawnChairChanceAfterIdle);
    cleanDelay(t.initialAmbientDelay, own.initialAmbientDelay);
    cleanDelay(t.ambientCooldown, own.ambientCooldown);
    cleanRange(t.lawnChairLoungeDuration, t.maximumLawnChairLoungeDuration, own.lawnChairLoungeDuration,
               own.maximumLawnChairLoungeDuration);
    cleanRange(t.lawnChairAwayDuration, t.maximumLawnChairAwayDuration, own.lawnChairAwayDuration,
               own.maximumLawnChairAwayDuration);
    cleanDuration(t.landingDuration, own.landingDuration);
}

}  // namespace OffDutyLounger

}  // namespace glimmets

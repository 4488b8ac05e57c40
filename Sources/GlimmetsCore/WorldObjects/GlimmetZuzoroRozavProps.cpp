/*
 * Builds the tuning and interaction records for the Zuzoro Rozav creatures' props and gives the
 * encounter and reaction rules their policies use. Each constructor sanitises its arguments
 * through the small helpers in the anonymous namespace, so a stored field is always finite and
 * within its bound whatever the caller passes. Each interaction policy answers two questions in
 * turn: shouldEncounter decides whether the creature's frame is close enough to the prop, then
 * reaction maps one random draw onto a three-way outcome through the shared drawn template.
 */
#include "WorldObjects/GlimmetZuzoroRozavProps.h"

#include "Motion/MotionMath.h"
#include "WorldObjects/GlimmetWorldObjectEncounter.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// The largest double below 1.
constexpr double largestUnit = 0.9999999999999999;

using motion::atLeast;
using motion::nonNegativeOrZero;

// At least 1 when finite, the fallback otherwise.
double atLeastOneOr(double value, double fallback) { return std::isfinite(value) ? std::max(value, 1.0) : fallback; }
// At least the minimum when finite, the minimum otherwise.
double maximumInterval(double value, double minimum) { return std::isfinite(value) ? std::max(value, minimum) : minimum; }
// Takes away the sign so a speed keeps only its magnitude: -18 gives 18, and infinity or NaN gives
// the fallback.
double absoluteOr(double value, double fallback) { return std::isfinite(value) ? std::abs(value) : fallback; }
// A finite chance is clamped to [0, 1]: 1.4 gives 1 and -0.2 gives 0.
double firstChance(double value, double fallback) { return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : fallback; }
// The default, when not finite, is kept as it stands even if the two then add up to more than 1.
double secondChance(double value, double first, double fallback) {
    // The upper bound leaves room for the first chance. For example, with a first chance of 0.6 a
    // second chance of 0.5 is cut to 0.4, so the none bucket is never negative.
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0 - first) : fallback;
}

// Each side is raised to its own minimum independently; a width of 2 with a minimum of 4 becomes
// 4.
DesktopSize sizeAtLeast(DesktopSize size, double minimumWidth, double minimumHeight) {
    return {atLeast(size.width, minimumWidth), atLeast(size.height, minimumHeight)};
}

// The three-way draw every prop reaction shares.
template <class Reaction>
Reaction drawn(double u, double first, double second, Reaction firstReaction, Reaction secondReaction,
               Reaction none) {
    // A non-finite draw picks the first reaction that has any chance at all. If both chances are 0
    // it picks none, which matches what a clamped draw of 0 would give.
    if (!std::isfinite(u)) {
        if (first > 0) return firstReaction;
        return first + second > 0 ? secondReaction : none;
    }
    // Each reaction takes a half-open interval of the unit range. With first 0.6 and second 0.2:
    // 0.5 gives the first reaction, 0.7 gives the second, 0.8 gives none, and a draw of 1.5 is
    // clamped just below 1 and gives none. A negative draw becomes 0 and gives the first reaction
    // whenever the first chance is above 0.
    const double clamped = std::clamp(u, 0.0, largestUnit);
    if (clamped < first) return firstReaction;
    if (clamped < first + second) return secondReaction;
    return none;
}

// The creature's frame grown by the reaches holds the prop's centre.
bool grownFrameHoldsCentre(const DesktopRect& creature, const DesktopRect& prop, double horizontalReach,
                           double verticalReach) {
    // Only the creature's frame is normalized; the prop's centre is used as given. The bounds are
    // inclusive. For example, a creature spanning x 100 to 140 with a horizontal reach of 36 meets
    // a prop whose centre x lies anywhere from 64 to 176.
    const DesktopRect c = creature.normalized();
    const DesktopPoint centre = prop.centre();
    return centre.x >= c.minX() - horizontalReach && centre.x <= c.maxX() + horizontalReach &&
           centre.y >= c.minY() - verticalReach && centre.y <= c.maxY() + verticalReach;
}

}  // namespace

// The maximum's initialiser reads the already-sanitised minimum through this->, because the
// parameter of the same name shadows the member. This is correct only because the minimum is
// declared before the maximum in the struct, so reordering those two fields would read an
// uninitialised value. A maximum of 100 against a minimum of 150 becomes 150.
AmePuddleWorldTuning::AmePuddleWorldTuning(double minimumAmbientSpawnInterval, double maximumAmbientSpawnInterval,
                                           double puddleLifetime, DesktopSize puddleSize, double spawnAheadDistance)
    : minimumAmbientSpawnInterval(atLeastOneOr(minimumAmbientSpawnInterval, 150)),
      maximumAmbientSpawnInterval(maximumInterval(maximumAmbientSpawnInterval, this->minimumAmbientSpawnInterval)),
      puddleLifetime(atLeastOneOr(puddleLifetime, 75)),
      puddleSize(sizeAtLeast(puddleSize, 4, 2)),
      spawnAheadDistance(atLeast(spawnAheadDistance, 8)) {}

// The step chance must be initialised before the observe chance, because the observe chance's
// bound of 1 − step reads it. For example, a step chance of 0.9 caps the observe chance at about
// 0.1.
AmePuddleInteractionPolicy::AmePuddleInteractionPolicy(double puddleStepChance, double observeChance,
                                                       double horizontalReach, double verticalSlop)
    : puddleStepChance(firstChance(puddleStepChance, 0.6)),
      observeChance(secondChance(observeChance, this->puddleStepChance, 0.2)),
      horizontalReach(nonNegativeOrZero(horizontalReach)),
      verticalSlop(nonNegativeOrZero(verticalSlop)) {}

bool AmePuddleInteractionPolicy::shouldEncounter(const DesktopRect& ameFrame, const DesktopRect& puddleFrame,
                                                 double facing) const {
    // Delegates to the shared centre-distance test, passing the facing so the test can tell which
    // side the puddle lies on.
    return GlimmetWorldObjectEncounter::centreDistance(ameFrame, puddleFrame, facing, horizontalReach, verticalSlop);
}

AmePuddleReaction AmePuddleInteractionPolicy::reaction(double randomUnit) const {
    // The step chance is drawn first, then the observe chance, and whatever remains of the unit
    // range means ignore.
    return drawn(randomUnit, puddleStepChance, observeChance, AmePuddleReaction::puddleStep,
                 AmePuddleReaction::observe, AmePuddleReaction::ignore);
}

// The resolve duration has its own floor of 0.05 instead of 1, so short cut animations are kept:
// 0.02 gives 0.05, while NaN gives 0.55.
AmeLeafWorldTuning::AmeLeafWorldTuning(double minimumAmbientSpawnInterval, double maximumAmbientSpawnInterval,
                                       double leafLifetime, DesktopSize leafSize, double spawnHorizontalDistance,
                                       double spawnHeight, double driftHorizontalSpeed, double driftDownSpeed,
                                       double swordResolveDuration, double swordResolveHorizontalSpeed,
                                       double swordResolveUpSpeed)
    : minimumAmbientSpawnInterval(atLeastOneOr(minimumAmbientSpawnInterval, 360)),
      maximumAmbientSpawnInterval(maximumInterval(maximumAmbientSpawnInterval, this->minimumAmbientSpawnInterval)),
      leafLifetime(atLeastOneOr(leafLifetime, 16)),
      leafSize(sizeAtLeast(leafSize, 4, 4)),
      spawnHorizontalDistance(atLeast(spawnHorizontalDistance, 16)),
      spawnHeight(atLeast(spawnHeight, 16)),
      driftHorizontalSpeed(absoluteOr(driftHorizontalSpeed, 18)),
      driftDownSpeed(absoluteOr(driftDownSpeed, 22)),
      swordResolveDuration(std::isfinite(swordResolveDuration) ? std::max(swordResolveDuration, 0.05) : 0.55),
      swordResolveHorizontalSpeed(absoluteOr(swordResolveHorizontalSpeed, 140)),
      swordResolveUpSpeed(absoluteOr(swordResolveUpSpeed, 70)) {}

// Follows the same chance rules as the puddle policy. A sword chance of 0.65 caps the observe
// chance at about 0.35.
AmeLeafInteractionPolicy::AmeLeafInteractionPolicy(double extendedSwordChance, double observeChance,
                                                   double horizontalReach, double verticalReach)
    : extendedSwordChance(firstChance(extendedSwordChance, 0.65)),
      observeChance(secondChance(observeChance, this->extendedSwordChance, 0.25)),
      horizontalReach(nonNegativeOrZero(horizontalReach)),
      verticalReach(nonNegativeOrZero(verticalReach)) {}

bool AmeLeafInteractionPolicy::shouldEncounter(const DesktopRect& ameFrame, const DesktopRect& leafFrame) const {
    // Facing is not consulted, so a leaf behind the creature meets it just as one in front does.
    return grownFrameHoldsCentre(ameFrame, leafFrame, horizontalReach, verticalReach);
}

AmeLeafReaction AmeLeafInteractionPolicy::reaction(double randomUnit) const {
    return drawn(randomUnit, extendedSwordChance, observeChance, AmeLeafReaction::extendedSword,
                 AmeLeafReaction::observe, AmeLeafReaction::ignore);
}

// The size floor is 8 on both sides: a requested 4 × 20 becomes 8 × 20.
ZiraFoodWorldTuning::ZiraFoodWorldTuning(double minimumAmbientSpawnInterval, double maximumAmbientSpawnInterval,
                                         double foodLifetime, DesktopSize foodSize, double spawnAheadDistance)
    : minimumAmbientSpawnInterval(atLeastOneOr(minimumAmbientSpawnInterval, 420)),
      maximumAmbientSpawnInterval(maximumInterval(maximumAmbientSpawnInterval, this->minimumAmbientSpawnInterval)),
      foodLifetime(atLeastOneOr(foodLifetime, 90)),
      foodSize(sizeAtLeast(foodSize, 8, 8)),
      spawnAheadDistance(atLeast(spawnAheadDistance, 8)) {}

// Uses the same rules as the food tuning. Only the fallback minimum interval differs: 480.
DizuTeaWorldTuning::DizuTeaWorldTuning(double minimumAmbientSpawnInterval, double maximumAmbientSpawnInterval,
                                       double teaLifetime, DesktopSize teaSize, double spawnAheadDistance)
    : minimumAmbientSpawnInterval(atLeastOneOr(minimumAmbientSpawnInterval, 480)),
      maximumAmbientSpawnInterval(maximumInterval(maximumAmbientSpawnInterval, this->minimumAmbientSpawnInterval)),
      teaLifetime(atLeastOneOr(teaLifetime, 90)),
      teaSize(sizeAtLeast(teaSize, 8, 8)),
      spawnAheadDistance(atLeast(spawnAheadDistance, 8)) {}

// Uses the same rules as the food tuning. Only the fallback minimum interval differs: 540.
ZadiGyozaWorldTuning::ZadiGyozaWorldTuning(double minimumAmbientSpawnInterval, double maximumAmbientSpawnInterval,
                                           double gyozaLifetime, DesktopSize gyozaSize, double spawnAheadDistance)
    : minimumAmbientSpawnInterval(atLeastOneOr(minimumAmbientSpawnInterval, 540)),
      maximumAmbientSpawnInterval(maximumInterval(maximumAmbientSpawnInterval, this->minimumAmbientSpawnInterval)),
      gyozaLifetime(atLeastOneOr(gyozaLifetime, 90)),
      gyozaSize(sizeAtLeast(gyozaSize, 8, 8)),
      spawnAheadDistance(atLeast(spawnAheadDistance, 8)) {}

// Lacks the leaf's resolve fields but otherwise uses the same floors; negative drift speeds are
// stored as their magnitudes.
ZireduvPaperSlipWorldTuning::ZireduvPaperSlipWorldTuning(double minimumAmbientSpawnInterval,
                                                         double maximumAmbientSpawnInterval, double paperSlipLifetime,
                                                         DesktopSize paperSlipSize, double spawnHorizontalDistance,
                                                         double spawnHeight, double driftHorizontalSpeed,
                                                         double driftDownSpeed)
    : minimumAmbientSpawnInterval(atLeastOneOr(minimumAmbientSpawnInterval, 240)),
      maximumAmbientSpawnInterval(maximumInterval(maximumAmbientSpawnInterval, this->minimumAmbientSpawnInterval)),
      paperSlipLifetime(atLeastOneOr(paperSlipLifetime, 14)),
      paperSlipSize(sizeAtLeast(paperSlipSize, 4, 4)),
      spawnHorizontalDistance(atLeast(spawnHorizontalDistance, 16)),
      spawnHeight(atLeast(spawnHeight, 16)),
      driftHorizontalSpeed(absoluteOr(driftHorizontalSpeed, 16)),
      driftDownSpeed(absoluteOr(driftDownSpeed, 20)) {}

// A pounce chance of 0.45 leaves at most 0.55 for inspecting, so an inspect chance of 0.7 is
// stored as 0.55.
ZireduvPaperSlipInteractionPolicy::ZireduvPaperSlipInteractionPolicy(double pounceChance, double inspectChance,
                                                                     double horizontalReach, double verticalReach)
    : pounceChance(firstChance(pounceChance, 0.45)),
      inspectChance(secondChance(inspectChance, this->pounceChance, 0.35)),
      horizontalReach(nonNegativeOrZero(horizontalReach)),
      verticalReach(nonNegativeOrZero(verticalReach)) {}

bool ZireduvPaperSlipInteractionPolicy::shouldEncounter(const DesktopRect& zireduvFrame,
                                                        const DesktopRect& slipFrame) const {
    // Uses the same grown-frame test as the leaf, with the slip's own reaches.
    return grownFrameHoldsCentre(zireduvFrame, slipFrame, horizontalReach, verticalReach);
}

ZireduvPaperSlipReaction ZireduvPaperSlipInteractionPolicy::reaction(double randomUnit) const {
    // The order of the three outcomes here must match the order of the chances: pounce, then
    // inspect, then ignore.
    return drawn(randomUnit, pounceChance, inspectChance, ZireduvPaperSlipReaction::pounce,
                 ZireduvPaperSlipReaction::inspect, ZireduvPaperSlipReaction::ignore);
}

}  // namespace glimmets

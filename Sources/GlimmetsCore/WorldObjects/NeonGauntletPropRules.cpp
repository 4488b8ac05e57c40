/*
 * Supplies the sanitising constructors for the street-fight props' tunings, a pick-up reach test,
 * frame placement helpers, and the phase timing of thrown props. Each tuning constructor
 * default-constructs an instance of its own type and uses that instance's members as the fallbacks
 * for non-finite arguments, then applies a floor to each field. The placement functions turn a
 * fighter's frame, an area and a size into a prop frame. The flight functions map the time elapsed
 * since a throw onto phases 1 to 3 and the frame size each phase shows, and choose which way a
 * fighter struck by a bin faces.
 */
#include "WorldObjects/NeonGauntletPropRules.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

constexpr double largestFraction = 0.9999999999999999;

// Any non-finite value, whether NaN or infinite, is replaced by the fallback.
double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }
// The fallback is also subject to the floor. For example, NaN with fallback 3 and minimum 1 gives
// 3, while 0.2 with minimum 1 gives 1.
double atLeast(double value, double fallback, double minimum) { return std::max(finiteOr(value, fallback), minimum); }
// A negative speed keeps only its magnitude: -140 gives 140.
double magnitude(double value, double fallback) { return std::abs(finiteOr(value, fallback)); }
// The result is clamped to [0, 1], so 1.3 gives 1.
double chance(double value, double fallback) { return std::clamp(finiteOr(value, fallback), 0.0, 1.0); }
// Each side falls back to the matching side of the fallback size and is then floored at 8.
DesktopSize size(DesktopSize value, DesktopSize fallback) {
    return {atLeast(value.width, fallback.width, 8), atLeast(value.height, fallback.height, 8)};
}
// The minimum first; a maximum that is not finite becomes the larger of the minimum and its fallback.
double maximumInterval(double value, double fallback, double minimum) {
    // For example, NaN with fallback 300 and minimum 400 gives 400, and a finite 200 with minimum
    // 400 also gives 400.
    return std::isfinite(value) ? std::max(value, minimum) : std::max(minimum, fallback);
}

}  // namespace

NeonGauntletBeerBottleWorldTuning::NeonGauntletBeerBottleWorldTuning(
    double bottleLifetime, DesktopSize groundSize, DesktopSize flyingSize, DesktopSize impactSize,
    DesktopSize debrisSize, double spawnAheadDistance, double flyingSpeed, double flyingDuration,
    double impactDuration, double debrisDuration, double minimumAmbientSpawnInterval,
    double maximumAmbientSpawnInterval, double throwHitSlop, double throwCatchChance) {
    // The members of this default-constructed instance provide every fallback below.
    const NeonGauntletBeerBottleWorldTuning c;
    this->bottleLifetime = atLeast(bottleLifetime, c.bottleLifetime, 1);
    this->groundSize = size(groundSize, c.groundSize);
    this->flyingSize = size(flyingSize, c.flyingSize);
    this->impactSize = size(impactSize, c.impactSize);
    this->debrisSize = size(debrisSize, c.debrisSize);
    this->spawnAheadDistance = atLeast(spawnAheadDistance, c.spawnAheadDistance, 8);
    this->flyingSpeed = magnitude(flyingSpeed, c.flyingSpeed);
    this->flyingDuration = atLeast(flyingDuration, c.flyingDuration, 0.05);
    this->impactDuration = atLeast(impactDuration, c.impactDuration, 0.05);
    this->debrisDuration = atLeast(debrisDuration, c.debrisDuration, 0.05);
    // The minimum must be assigned before the maximum, because the next statement floors the
    // maximum with it.
    this->minimumAmbientSpawnInterval = atLeast(minimumAmbientSpawnInterval, c.minimumAmbientSpawnInterval, 1);
    this->maximumAmbientSpawnInterval =
        maximumInterval(maximumAmbientSpawnInterval, c.maximumAmbientSpawnInterval, this->minimumAmbientSpawnInterval);
    this->throwHitSlop = atLeast(throwHitSlop, c.throwHitSlop, 0);
    this->throwCatchChance = chance(throwCatchChance, c.throwCatchChance);
}

NeonGauntletPoliceBatonWorldTuning::NeonGauntletPoliceBatonWorldTuning(
    double batonLifetime, DesktopSize groundSize, DesktopSize droppedSize, double spawnAheadDistance,
    double minimumAmbientSpawnInterval, double maximumAmbientSpawnInterval, double swingReach,
    double swingVerticalSlop, double swingKnockdownChance) {
    const NeonGauntletPoliceBatonWorldTuning c;
    this->batonLifetime = atLeast(batonLifetime, c.batonLifetime, 1);
    this->groundSize = size(groundSize, c.groundSize);
    this->droppedSize = size(droppedSize, c.droppedSize);
    this->spawnAheadDistance = atLeast(spawnAheadDistance, c.spawnAheadDistance, 8);
    this->minimumAmbientSpawnInterval = atLeast(minimumAmbientSpawnInterval, c.minimumAmbientSpawnInterval, 1);
    this->maximumAmbientSpawnInterval =
        maximumInterval(maximumAmbientSpawnInterval, c.maximumAmbientSpawnInterval, this->minimumAmbientSpawnInterval);
    // The swing reach has a floor of 8, while the vertical slop may be as low as 0.
    this->swingReach = atLeast(swingReach, c.swingReach, 8);
    this->swingVerticalSlop = atLeast(swingVerticalSlop, c.swingVerticalSlop, 0);
    this->swingKnockdownChance = chance(swingKnockdownChance, c.swingKnockdownChance);
}

NeonGauntletTrashBinWorldTuning::NeonGauntletTrashBinWorldTuning(
    double binLifetime, DesktopSize idleSize, DesktopSize airborneSize, DesktopSize impactSize,
    DesktopSize bounceSize, double spawnAheadDistance, double throwSpeed, double airborneDuration,
    double impactDuration, double bounceDuration, double throwHitSlop, double throwKnockdownChance,
    double minimumAmbientSpawnInterval, double maximumAmbientSpawnInterval) {
    const NeonGauntletTrashBinWorldTuning c;
    this->binLifetime = atLeast(binLifetime, c.binLifetime, 1);
    this->idleSize = size(idleSize, c.idleSize);
    this->airborneSize = size(airborneSize, c.airborneSize);
    this->impactSize = size(impactSize, c.impactSize);
    this->bounceSize = size(bounceSize, c.bounceSize);
    this->spawnAheadDistance = atLeast(spawnAheadDistance, c.spawnAheadDistance, 8);
    this->throwSpeed = magnitude(throwSpeed, c.throwSpeed);
    this->airborneDuration = atLeast(airborneDuration, c.airborneDuration, 0.05);
    this->impactDuration = atLeast(impactDuration, c.impactDuration, 0.05);
    this->bounceDuration = atLeast(bounceDuration, c.bounceDuration, 0.05);
    this->throwHitSlop = atLeast(throwHitSlop, c.throwHitSlop, 0);
    this->throwKnockdownChance = chance(throwKnockdownChance, c.throwKnockdownChance);
    // Here the intervals come last, yet the minimum still precedes the maximum, as the maximum
    // requires.
    this->minimumAmbientSpawnInterval = atLeast(minimumAmbientSpawnInterval, c.minimumAmbientSpawnInterval, 1);
    this->maximumAmbientSpawnInterval =
        maximumInterval(maximumAmbientSpawnInterval, c.maximumAmbientSpawnInterval, this->minimumAmbientSpawnInterval);
}

NeonGauntletPickUpReach::NeonGauntletPickUpReach(double horizontalReach, double verticalSlop)
    // std::max keeps its first argument for a NaN, so a reach that is not a number counts as 0.
    : horizontalReach(std::max(0.0, horizontalReach)), verticalSlop(std::max(0.0, verticalSlop)) {}

bool NeonGauntletPickUpReach::shouldEncounter(const DesktopRect& fighterFrame, const DesktopRect& propFrame,
                                              double facing) const {
    // Written as a negated <= so that a NaN difference fails the test. The minY edges must lie
    // within the slop of each other.
    if (!(std::abs(propFrame.minY() - fighterFrame.minY()) <= verticalSlop)) return false;
    const double dx = propFrame.midX() - fighterFrame.midX();
    // The gap is measured between the edges that face each other, and it is negative when the
    // frames overlap. For example, a fighter spanning 100 to 140 and a prop spanning 150 to 170
    // give dx 40 and a gap of 10.
    const double gap = dx >= 0 ? propFrame.minX() - fighterFrame.maxX() : fighterFrame.minX() - propFrame.maxX();
    if (gap > horizontalReach) return false;
    // Overlapping frames meet whatever the facing. A prop inside the reach but not overlapping
    // counts only if it lies on the side the fighter faces.
    if (gap <= 0) return true;
    return facing >= 0 ? dx >= 0 : dx <= 0;
}

namespace NeonGauntletPropPlacement {

// A facing of 0 counts as right, and NaN counts as left because NaN >= 0 is false.
double direction(double facing) { return facing >= 0 ? 1.0 : -1.0; }

DesktopRect spawnAheadFrame(const DesktopRect& fighterFrame, const DesktopRect& area, DesktopSize size,
                            double distance, double facing) {
    const double half = size.width / 2;
    double centre = fighterFrame.midX() + distance * direction(facing);
    // The centre is clamped into the area. The min is applied last, so in an area narrower than
    // the size the prop ends up against the right-hand limit.
    centre = std::max(centre, area.minX() + half);
    centre = std::min(centre, area.maxX() - half);
    // For example, a midX of 100, a distance of 96 and a left facing put the centre at 4. In an
    // area starting at 0 with a half-width of 11, it is pushed to 11, giving x 0.
    return {centre - half, fighterFrame.minY(), size.width, size.height};
}

DesktopRect randomFloorFrame(const DesktopRect& fighterFrame, const DesktopRect& area, DesktopSize size,
                             double draw) {
    // A non-finite draw gives the leftmost position. Draws are clamped just below 1.
    const double unit = std::isfinite(draw) ? std::clamp(draw, 0.0, largestFraction) : 0.0;
    const double half = size.width / 2;
    const double low = area.minX() + half;
    const double high = area.maxX() - half;
    // The centre is spread over [low, high]; an area too narrow for the size leaves it at low. For
    // example, an area from 0 to 800 with width 22 and draw 0.5 gives centre 400 and x 389.
    const double x = low + std::max(0.0, high - low) * unit - half;
    // A fighter within 8 of the area's floor keeps its own minY; otherwise the prop rests on the
    // area's minY.
    const double y = fighterFrame.minY() <= area.minY() + 8 ? fighterFrame.minY() : area.minY();
    return {x, y, size.width, size.height};
}

DesktopRect thrownBeerBottleFrame(const DesktopRect& throwerFrame, double direction, DesktopSize flyingSize) {
    // The direction multiplies the offset as given, without reduction to ±1. A thrower 80 tall
    // releases the bottle 36 above its minY, and any thrower below about 22 tall gets the 10
    // floor.
    return {throwerFrame.midX() + 24 * direction - flyingSize.width / 2,
            throwerFrame.minY() + std::max(0.45 * throwerFrame.height, 10.0), flyingSize.width, flyingSize.height};
}

DesktopRect thrownTrashBinFrame(const DesktopRect& throwerFrame, double direction, DesktopSize airborneSize) {
    // Works like the bottle's frame, but 72 ahead and at 42% of the thrower's height, with a floor
    // of 12.
    return {throwerFrame.midX() + 72 * direction - airborneSize.width / 2,
            throwerFrame.minY() + std::max(0.42 * throwerFrame.height, 12.0), airborneSize.width,
            airborneSize.height};
}

DesktopRect droppedPoliceBatonFrame(const DesktopRect& razorFrame, double facing, DesktopSize droppedSize) {
    // Unlike the thrown frames, this one reduces the facing to a sign, so the baton lands exactly
    // 36 from Razor's centre.
    return {razorFrame.midX() + 36 * direction(facing) - droppedSize.width / 2, razorFrame.minY(), droppedSize.width,
            droppedSize.height};
}

DesktopRect impactFrame(const DesktopRect& targetFrame, DesktopSize size) {
    // The frame is centred on the target horizontally and shares its minY.
    return {targetFrame.midX() - size.width / 2, targetFrame.minY(), size.width, size.height};
}

DesktopRect recentred(const DesktopRect& frame, DesktopSize size, double bottom) {
    // Keeps the frame's horizontal centre while switching to a new size and minY, as happens when
    // a prop changes phase.
    return {frame.midX() - size.width / 2, bottom, size.width, size.height};
}

}  // namespace NeonGauntletPropPlacement

namespace NeonGauntletPropFlights {

int beerBottlePhase(double elapsed, const NeonGauntletBeerBottleWorldTuning& tuning) {
    // A negative elapsed time counts as phase 1. For example, with flying 0.4 and impact 0.2, an
    // elapsed 0.5 gives phase 2, and 0.6 gives phase 3 because the comparison is strict.
    if (elapsed < tuning.flyingDuration) return 1;
    if (elapsed < tuning.flyingDuration + tuning.impactDuration) return 2;
    return 3;
}

int trashBinPhase(double elapsed, const NeonGauntletTrashBinWorldTuning& tuning) {
    // Works like the bottle's phases, using the airborne and impact durations.
    if (elapsed < tuning.airborneDuration) return 1;
    if (elapsed < tuning.airborneDuration + tuning.impactDuration) return 2;
    return 3;
}

DesktopSize beerBottlePhaseSize(int phase, const NeonGauntletBeerBottleWorldTuning& tuning) {
    // Any phase other than 1 or 2, including 0 or a negative value, shows the debris size.
    switch (phase) {
    case 1: return tuning.flyingSize;
    case 2: return tuning.impactSize;
    default: return tuning.debrisSize;
    }
}

DesktopSize trashBinPhaseSize(int phase, const NeonGauntletTrashBinWorldTuning& tuning) {
    // Any phase other than 1 or 2 shows the bounce size.
    switch (phase) {
    case 1: return tuning.airborneSize;
    case 2: return tuning.impactSize;
    default: return tuning.bounceSize;
    }
}

std::optional<double> trashBinHitFacing(double throwerMidX, double razorMidX, double binDirection) {
    // Razor is turned to face the thrower. For example, a thrower at 300 and Razor at 200 give 1,
    // which faces right.
    if (throwerMidX > razorMidX) return 1.0;
    if (throwerMidX < razorMidX) return -1.0;
    // When the centres are equal, or one of them is NaN, Razor faces against the bin's travel.
    // With no usable direction, no facing is returned.
    if (binDirection < 0) return 1.0;
    if (binDirection > 0) return -1.0;
    return std::nullopt;
}

}  // namespace NeonGauntletPropFlights

}  // namespace glimmets

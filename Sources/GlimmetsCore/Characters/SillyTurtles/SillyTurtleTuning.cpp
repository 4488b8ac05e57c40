/*
 * Builds the turtles' tuning values and repairs out-of-range inputs as each value is constructed.
 * The body's part repairs only the walk-frame time. The full tuning also clamps the walk length,
 * the wander chance, the cooldown and the Stand Still delays. The longest delay is checked against
 * the already repaired shortest one. The per-turtle functions at the end hold the constants the
 * app passes.
 */
#include "Characters/SillyTurtles/SillyTurtleTuning.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// A NaN becomes 0.01 and anything below 0.01 is raised to it. For example, 0.005 becomes 0.01, and
// +infinity passes through unchanged.
double repairedFrameDuration(double value) { return std::isnan(value) ? 0.01 : std::max(value, 0.01); }

// A finite value is raised to at least 0.01. NaN or infinity takes the family's fallback instead,
// which is 8 by default and 18 for Doredu.
double repairedMinimumDelay(double value, double fallback) {
    return std::isfinite(value) ? std::max(value, 0.01) : fallback;
}

// `minimum` is the repaired shortest delay. A finite maximum of 5 with a minimum of 8 becomes 8,
// while a value that is not finite takes the fallback unchanged.
double repairedMaximumDelay(double value, double minimum, double fallback) {
    return std::isfinite(value) ? std::max(value, minimum) : fallback;
}

}  // namespace

// Gravity, speed, idle, landing and drag values are stored exactly as given; only the frame time
// goes through a repair.
SillyTurtleBodyTuning::SillyTurtleBodyTuning(double gravity, double walkSpeed, double idleDuration,
                                             double landingDuration, double airDragPerSecond, double walkFrameDuration)
    : gravity(gravity),
      walkSpeed(walkSpeed),
      idleDuration(idleDuration),
      landingDuration(landingDuration),
      airDragPerSecond(airDragPerSecond),
      walkFrameDuration(repairedFrameDuration(walkFrameDuration)) {}

// The maximum's initialiser reads `this->standStillActionMinDelay`. This works because that member
// is declared, and therefore initialised, before the maximum. For example, a wander duration of
// 0.01 becomes 0.05 and a chance of 1.4 becomes 1.
SillyTurtleTuning::SillyTurtleTuning(double gravity, double walkSpeed, double idleDuration, double wanderDuration,
                                     double wanderPersonalityChance, double wanderPersonalityCooldown,
                                     double landingDuration, double airDragPerSecond, double walkFrameDuration,
                                     double standStillActionMinDelay, double standStillActionMaxDelay,
                                     SillyTurtleStandStillDefaults defaults)
    : SillyTurtleBodyTuning(gravity, walkSpeed, idleDuration, landingDuration, airDragPerSecond, walkFrameDuration),
      wanderDuration(std::isfinite(wanderDuration) ? std::max(wanderDuration, 0.05) : 6),
      wanderPersonalityChance(std::isfinite(wanderPersonalityChance) ? std::clamp(wanderPersonalityChance, 0.0, 1.0)
                                                                      : 0.35),
      wanderPersonalityCooldown(std::isfinite(wanderPersonalityCooldown) ? std::max(wanderPersonalityCooldown, 0.0)
                                                                          : 16),
      standStillActionMinDelay(repairedMinimumDelay(standStillActionMinDelay, defaults.minimumDelay)),
      standStillActionMaxDelay(
          repairedMaximumDelay(standStillActionMaxDelay, this->standStillActionMinDelay, defaults.maximumDelay)) {}

SillyTurtleTuning SillyTurtleTuning::withoutWander(double gravity, double walkSpeed, double idleDuration,
                                                   double landingDuration, double airDragPerSecond,
                                                   double walkFrameDuration, double standStillActionMinDelay,
                                                   double standStillActionMaxDelay) {
    // The fixed 6, 0.35 and 16 already pass their repairs unchanged. The Stand Still delays use
    // the default fallbacks of 8 and 18.
    return SillyTurtleTuning(gravity, walkSpeed, idleDuration, 6, 0.35, 16, landingDuration, airDragPerSecond,
                             walkFrameDuration, standStillActionMinDelay, standStillActionMaxDelay);
}

namespace SillyTurtleTunings {

// Didida gets body tuning only: gravity, walk speed, idle, landing, drag and frame time, in
// constructor order.
DididaTuning didida() { return {-1700, 48, 1.15, 0.22, 0.02, 0.14}; }

SillyTurtleTuning doveva() { return {-1700, 46, 1.25, 6, 0.35, 16, 0.22, 0.02, 0.14, 8, 18}; }

// Radov's idle time of 1.45 s is the longest of the five, and his walk speed of 44 is the slowest.
SillyTurtleTuning radov() { return SillyTurtleTuning::withoutWander(-1700, 44, 1.45, 0.22, 0.02, 0.14, 8, 18); }

// Doredu's 18 and 40 are finite, so his own fallbacks apply only if these values are changed to
// something not finite.
SillyTurtleTuning doredu() {
    return {-1700, 50, 1.2, 6, 0.35, 16, 0.22, 0.02, 0.14, 18, 40, doreduStandStillDefaults};
}

SillyTurtleTuning vidaz() { return {-1700, 50, 1.2, 6, 0.35, 16, 0.22, 0.02, 0.14, 8, 18}; }

}  // namespace SillyTurtleTunings

}  // namespace glimmets

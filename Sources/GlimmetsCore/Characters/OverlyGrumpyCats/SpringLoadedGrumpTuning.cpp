/*
 * Defines the positional constructor of the spring tuning.
 */
#include "SpringLoadedGrumpTuning.h"

namespace glimmets {

// An upward or downward limit left empty takes maxOffset, e.g. (56, nullopt, 64, ...) gives up 56
// and down 64.
SpringLoadedGrumpTuning::SpringLoadedGrumpTuning(double maxOffset, std::optional<double> maxOffsetUp,
                                                 std::optional<double> maxOffsetDown, double maxAngle,
                                                 double doubleClickWindow, double pokeFaceDuration,
                                                 double blinkInterval, double blinkDuration, double maxDeltaTime)
    : maxOffset(maxOffset),
      maxOffsetUp(maxOffsetUp.value_or(maxOffset)),
      maxOffsetDown(maxOffsetDown.value_or(maxOffset)),
      maxAngle(maxAngle),
      doubleClickWindow(doubleClickWindow),
      pokeFaceDuration(pokeFaceDuration),
      blinkInterval(blinkInterval),
      blinkDuration(blinkDuration),
      maxDeltaTime(maxDeltaTime) {}

}  // namespace glimmets

#pragma once

#include "Motion/MotionMath.h"

#include <cmath>
#include <optional>

namespace glimmets::motion {

// A walker's first facing: the sign of the one given (+1 for 0 and NaN), else a draw from
// `randomUnit` or, without one, the system generator (below 0.5 faces left).
inline double initialFacing(std::optional<double> given, const UnitRandom& randomUnit) {
    if (given) return *given < 0 ? -1.0 : 1.0;
    return (randomUnit ? randomUnit() : systemUnitRandom()) < 0.5 ? -1.0 : 1.0;
}

// The frame of a looping clip `elapsed` seconds in; 0 when the frame duration is not positive or the
// count of frames so far is not finite.
inline int loopingFrame(double elapsed, double frameDuration, int frameCount) {
    if (!(frameDuration > 0)) return 0;
    const double frames = std::floor(elapsed / frameDuration);
    if (!std::isfinite(frames)) return 0;
    return static_cast<int>(std::fmod(frames, frameCount));
}

}  // namespace glimmets::motion

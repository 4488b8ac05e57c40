#include "Motion/UniformDraws.h"

#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets::motion {

double systemHalfOpenUnitRandom() {
    // The shared source includes 1; the largest double below 1 stands in for it.
    return std::min(systemUnitRandom(), std::nextafter(1.0, 0.0));
}

double drawFromOrderedRange(double lower, double upper, double unit) {
    if (!(std::isfinite(lower) && std::isfinite(upper) && lower <= upper)) return lower;
    return drawFromRange(lower, upper, std::clamp(unit, 0.0, 1.0));
}

}  // namespace glimmets::motion

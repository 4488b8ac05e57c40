#pragma once

#include "Motion/MotionMath.h"

#include <limits>

namespace glimmets::tinykaijutest {

inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double inf = std::numeric_limits<double>::infinity();

// A random source that always draws `value`.
inline UnitRandom constant(double value) {
    return [value] { return value; };
}

}  // namespace glimmets::tinykaijutest

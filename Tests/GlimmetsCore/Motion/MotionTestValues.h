/*
 * Quiet NaN and positive infinity, shared by the motion tests for non-finite inputs.
 */
#pragma once

#include <limits>

namespace glimmets::MotionTestValues {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace glimmets::MotionTestValues

/*
 * Shared NaN and infinity constants for the micro-scene tests' edge cases.
 */
#pragma once

#include <limits>

namespace glimmets::microscenetest {

inline constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
inline constexpr double infinity = std::numeric_limits<double>::infinity();

}  // namespace glimmets::microscenetest

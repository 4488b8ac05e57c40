/*
 * NaN and infinity constants shared by the neon-gauntlet tests' edge-case inputs.
 */
#pragma once

#include <limits>

namespace glimmets::neongauntlettest {

inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double inf = std::numeric_limits<double>::infinity();

}  // namespace glimmets::neongauntlettest

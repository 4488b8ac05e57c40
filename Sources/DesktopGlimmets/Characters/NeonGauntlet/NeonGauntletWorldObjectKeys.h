#pragma once

#include "Runtime/WorldObjects/GlimmetWorldObjectFamily.h"

// The world-object keys of the NeonGauntlet pack: its model classes by class name and its families' slots.
namespace glimmets::NeonGauntletWorldObjectKeys {

inline constexpr GlimmetWorldObjectModelClass vovad{"VovadModel"};
inline constexpr GlimmetWorldObjectModelClass razor{"RazorModel"};

inline constexpr GlimmetWorldObjectFamilySlot neonGauntletProps{"neonGauntletProps"};

}  // namespace glimmets::NeonGauntletWorldObjectKeys

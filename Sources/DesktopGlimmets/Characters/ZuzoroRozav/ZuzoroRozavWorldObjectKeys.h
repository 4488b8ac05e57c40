#pragma once

#include "Runtime/WorldObjects/GlimmetWorldObjectFamily.h"

// The world-object keys of the ZuzoroRozav pack: its model classes by class name and its families' slots.
namespace glimmets::ZuzoroRozavWorldObjectKeys {

inline constexpr GlimmetWorldObjectModelClass ame{"AmeModel"};
inline constexpr GlimmetWorldObjectModelClass zira{"ZiraModel"};
inline constexpr GlimmetWorldObjectModelClass dizu{"DizuModel"};
inline constexpr GlimmetWorldObjectModelClass zadi{"ZadiModel"};
inline constexpr GlimmetWorldObjectModelClass zireduv{"ZireduvModel"};

inline constexpr GlimmetWorldObjectFamilySlot puddleAndLeaf{"puddleAndLeaf"};
inline constexpr GlimmetWorldObjectFamilySlot foodTeaGyozaAndPaperSlip{"foodTeaGyozaAndPaperSlip"};

}  // namespace glimmets::ZuzoroRozavWorldObjectKeys

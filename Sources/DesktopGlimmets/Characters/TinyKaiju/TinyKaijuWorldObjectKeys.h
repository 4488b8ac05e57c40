#pragma once

#include "Runtime/WorldObjects/GlimmetWorldObjectFamily.h"

// The world-object keys of the TinyKaiju pack: its model classes by class name and its families' slots.
namespace glimmets::TinyKaijuWorldObjectKeys {

inline constexpr GlimmetWorldObjectModelClass vodizada{"VodizadaModel"};
inline constexpr GlimmetWorldObjectModelClass rareduzude{"RareduzudeModel"};
inline constexpr GlimmetWorldObjectModelClass vaziver{"VaziverModel"};
inline constexpr GlimmetWorldObjectModelClass zozizaviro{"ZozizaviroModel"};

inline constexpr GlimmetWorldObjectFamilySlot tinyKaijuDeskProps{"tinyKaijuDeskProps"};

}  // namespace glimmets::TinyKaijuWorldObjectKeys

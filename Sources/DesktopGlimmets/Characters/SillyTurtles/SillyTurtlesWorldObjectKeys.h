#pragma once

#include "Runtime/WorldObjects/GlimmetWorldObjectFamily.h"

// The world-object keys of the SillyTurtles pack: its model classes by class name and its families' slots.
namespace glimmets::SillyTurtlesWorldObjectKeys {

inline constexpr GlimmetWorldObjectModelClass duvived{"DuvivedModel"};
inline constexpr GlimmetWorldObjectModelClass didida{"DididaModel"};
inline constexpr GlimmetWorldObjectModelClass doveva{"DovevaModel"};
inline constexpr GlimmetWorldObjectModelClass doredu{"DoreduModel"};
inline constexpr GlimmetWorldObjectModelClass vidaz{"VidazModel"};

inline constexpr GlimmetWorldObjectFamilySlot clueNoteAndDigSite{"clueNoteAndDigSite"};
inline constexpr GlimmetWorldObjectFamilySlot libraryMailAndMechanic{"libraryMailAndMechanic"};

}  // namespace glimmets::SillyTurtlesWorldObjectKeys

#pragma once

#include "Characters/NeonGauntlet/NeonGauntletWorldObjectFamily.h"
#include "Characters/SillyTurtles/ClueNoteAndDigSiteFamily.h"
#include "Characters/SillyTurtles/LibraryMailAndMechanicFamily.h"
#include "Characters/TinyKaiju/TinyKaijuDeskPropFamily.h"
#include "Characters/ZuzoroRozav/FoodTeaGyozaAndPaperSlipFamily.h"
#include "Characters/ZuzoroRozav/PuddleAndLeafFamily.h"
#include "WorldObjects/GlimmetWorldObjectModelClass.h"

// The keys of every pack whose props these tests place, in one place, and the penguins' classes.
namespace glimmets::WorldObjectTestKeys {

using namespace NeonGauntletWorldObjectKeys;
using namespace SillyTurtlesWorldObjectKeys;
using namespace TinyKaijuWorldObjectKeys;
using namespace ZuzoroRozavWorldObjectKeys;

inline constexpr GlimmetWorldObjectModelClass biscuit{"BiscuitModel"};
inline constexpr GlimmetWorldObjectModelClass viraze{"VirazeModel"};
inline constexpr GlimmetWorldObjectModelClass vevEru{"VevEruModel"};

}  // namespace glimmets::WorldObjectTestKeys

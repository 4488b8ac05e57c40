#pragma once

#include "Characters/NeonGauntlet/NeonGauntletWorldObjectKeys.h"
#include "Characters/SillyTurtles/SillyTurtlesWorldObjectKeys.h"
#include "Characters/TinyKaiju/TinyKaijuWorldObjectKeys.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavWorldObjectKeys.h"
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

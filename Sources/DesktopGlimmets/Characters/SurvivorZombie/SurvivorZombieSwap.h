#pragma once

#include "Catalog/GlimmetAppearancePreferences.h"
#include "Foundation/DesktopGeometry.h"

#include <string>

namespace glimmets {

class GlimmetCreatureStage;

// A survivor turned into its zombie and back on the application's creature stage, at a panel origin
// in desktop space. Each answers whether the change was made; a refused one (the gate refuses the new
// form, say) leaves the creature that was out where it is and is logged. Main thread only.
namespace SurvivorZombieSwap {

inline constexpr DesktopSize fallbackSize{104, 144};

// The new form is shown before the old one is put away, so that a form that cannot be made costs the
// user no creature.
bool convertSurvivorToZombie(GlimmetCreatureStage& stage, const std::string& survivorSpeciesId,
                             const std::string& zombieSpeciesId, DesktopPoint at, GlimmetArtVariant artVariant);
bool convertZombieToSurvivor(GlimmetCreatureStage& stage, const std::string& zombieSpeciesId,
                             const std::string& survivorSpeciesId, DesktopPoint at, GlimmetArtVariant artVariant);

}  // namespace SurvivorZombieSwap

}  // namespace glimmets

#pragma once

#include "Catalog/GlimmetAppearancePreferences.h"
#include "Foundation/DesktopGeometry.h"
#include <string>

namespace glimmets {

// The application turns a survivor into its zombie and back, at a panel origin in desktop space.
// The roster holds it weakly (GlimmetRoster::presentationHost); a caller that finds none does nothing.
// Each answers whether the change was made; a refused one leaves the creature that was out where it is.
// Main thread only.
class SurvivorZombieOutcomeHost {
public:
    virtual ~SurvivorZombieOutcomeHost() = default;
    virtual bool convertSurvivorToZombie(const std::string& survivorSpeciesId, const std::string& zombieSpeciesId,
                                         DesktopPoint at, GlimmetArtVariant artVariant) = 0;
    virtual bool convertZombieToSurvivor(const std::string& zombieSpeciesId, const std::string& survivorSpeciesId,
                                         DesktopPoint at, GlimmetArtVariant artVariant) = 0;
};

}  // namespace glimmets

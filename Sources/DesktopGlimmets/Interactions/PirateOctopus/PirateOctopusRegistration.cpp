#include "Interactions/PirateOctopus/PirateOctopusInteractionCoordinator.h"

#include "Characters/Octopus/OctopusModel.h"
#include "Characters/Pirate/PirateModel.h"
#include "Runtime/Catalog/GlimmetPairActRegistration.h"

namespace glimmets {

// Either partner brings the coordinator of their gags.
GLIMMETS_REGISTRATION(registerPairAct(GlimmetPairActRegistration::installedBy(
    "pirate-octopus", {std::string(PirateModel::speciesID), std::string(OctopusModel::speciesID)},
    &PirateOctopusInteractionCoordinator::installIn)))

}  // namespace glimmets

#include "Interactions/PeanutButterJelly/PeanutButterJellyInteractionCoordinator.h"

#include "Characters/PeanutButterJelly/PeanutButterJellyIdentity.h"
#include "Runtime/Catalog/GlimmetPairActRegistration.h"

namespace glimmets {

// Every sandwich brings the reunion's coordinator, which its menus reach through the roster.
GLIMMETS_REGISTRATION(registerPairAct(GlimmetPairActRegistration::installedBy(
    "peanut-butter-jelly",
    {std::string(PeanutButterJellyIdentity::standaloneSpeciesIDs[0]),
     std::string(PeanutButterJellyIdentity::standaloneSpeciesIDs[1]), std::string(PeanutButterJellyIdentity::combinedFormID)},
    &PeanutButterJellyInteractionCoordinator::installIn)))

}  // namespace glimmets

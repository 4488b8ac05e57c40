#include "Interactions/NeonGauntlet/VovadRazorFightCoordinator.h"

#include "Characters/NeonGauntlet/RazorModel.h"
#include "Characters/NeonGauntlet/VovadModel.h"
#include "Runtime/Catalog/GlimmetPairActRegistration.h"

namespace glimmets {

// Either fighter brings the street fight.
GLIMMETS_REGISTRATION(registerPairAct(GlimmetPairActRegistration::installedBy(
    "vovad-razor", {std::string(VovadModel::speciesID), std::string(RazorModel::speciesID)},
    &VovadRazorFightCoordinator::installIn)))

}  // namespace glimmets

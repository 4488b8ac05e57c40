#include "Characters/PetsMarmalade/PetView.h"
#include "Catalog/PetsMarmaladeIdentity.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

// Marmalade the cat: walks the floor, blinks on a click, sits a while after a throw. Her menu is the
// shared one.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = PetsMarmaladeIdentity::speciesID,
    .makeBehavior = [] { return std::make_unique<PetModel>(PetTuning{}); },
    .makeView = [] { return std::make_unique<PetView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "PetModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "PetView", .adoptsAnimationTicking = true},
    .preloadResourceNames = {"pets-marmalade-grabbed", "pets-marmalade-flying"},
}))

}  // namespace glimmets

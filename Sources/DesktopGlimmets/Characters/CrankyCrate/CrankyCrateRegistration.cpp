#include "Characters/CrankyCrate/CrankyCrateView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {


// The Cranky Crate: a switch the raccoon inside answers; the crate itself is dragged and thrown.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "cranky-crate-raccoon",
    .makeBehavior = [] { return std::make_unique<CrankyCrateModel>(); },
    .makeView = [] { return std::make_unique<CrankyCrateView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "CrankyCrateModel"},
    .viewConformance = GlimmetViewConformance{.viewName = "CrankyCrateView"},
    // Every picture decoded ahead: the renderer never waits for one.
    .preloadResourceNames = CrankyCrateSpriteSheets::allStems(),
}))

}  // namespace glimmets

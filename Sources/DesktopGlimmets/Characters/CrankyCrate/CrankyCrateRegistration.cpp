#include "Characters/CrankyCrate/CrankyCrateView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view) {
    using namespace GlimmetInteractionSpritePreload;
    return uniqued({"crankybox-raccoon-idle"});
}

}  // namespace


// The Cranky Crate: a switch the raccoon inside answers; the crate itself is dragged and thrown.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "cranky-crate-raccoon",
    .makeBehavior = [] { return std::make_unique<CrankyCrateModel>(); },
    .makeView = [] { return std::make_unique<CrankyCrateView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "CrankyCrateModel"},
    .viewConformance = GlimmetViewConformance{.viewName = "CrankyCrateView"},
    .preloadCandidateNames = preloadCandidates("cranky-crate-raccoon"),
    // Every picture decoded ahead: the renderer never waits for one.
    .preloadResourceNames = CrankyCrateSpriteSheets::allStems(),
    // The crate's eleven whole pictures.
    .artStems = [] { return CrankyCrateSpriteSheets::allStems(); },
}))

}  // namespace glimmets

#include "Characters/SeaLion/SeaLionView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

// The sea lion: the host's click starts its watch and putting it away seats it idle again (both through
// the model's capabilities); its menu is the shared one. The ball catch is the ball coordinator's.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(SeaLionModel::speciesID),
    .makeBehavior = [] { return std::make_unique<SeaLionModel>(); },
    .makeView = [] { return std::make_unique<SeaLionView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "SeaLionModel", .adoptsInteractionControlled = true},
    .viewConformance = GlimmetViewConformance{.viewName = "SeaLionView"},
    .preloadResourceNames = {"sea-lion-grabbed", "sea-lion-grabbed-human-hand", "sea-lion-airborne", "sea-lion-landing"},
}))

}  // namespace glimmets

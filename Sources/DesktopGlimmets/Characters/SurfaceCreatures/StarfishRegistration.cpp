#include "Characters/SurfaceCreatures/StarfishView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/SurfaceCreatures/StarfishRenderers.h"

namespace glimmets {

// The Starfish: its view pokes the model on a click; it sticks wherever it is dropped.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(StarfishModel::speciesID),
    .makeBehavior = [] { return std::make_unique<StarfishModel>(StarfishTuning{}); },
    .makeView = [] { return std::make_unique<StarfishView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "StarfishModel"},
    .viewConformance = GlimmetViewConformance{.viewName = "StarfishView"},
    .preloadResourceNames = {"starfish-falling"},
    .artStems = [] { return PixelArtStarfishRenderer::allStems(); },
}))

}  // namespace glimmets

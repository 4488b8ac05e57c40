#include "Characters/SurfaceCreatures/StickyView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/SurfaceCreatures/StickyRenderers.h"

namespace glimmets {

// Sticky the frog: held at the press, it clings to whatever stops its flight.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(StickyModel::speciesID),
    .makeBehavior = [] { return std::make_unique<StickyModel>(StickyTuning{}); },
    .makeView = [] { return std::make_unique<StickyView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "StickyModel"},
    .viewConformance = GlimmetViewConformance{.viewName = "StickyView"},
    .preloadResourceNames = {"sticky-grabbed", "sticky-flying"},
    .artStems = [] { return PixelArtStickyRenderer::allStems(); },
}))

}  // namespace glimmets

#include "Characters/Hopper/HopperView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Characters/Hopper/HopperRenderers.h"

namespace glimmets {

// The Hopper: a bouncer with the shared context menu only; its view sizes itself (a ball while carried).
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = HopperModel::speciesID,
    .makeBehavior = [] { return std::make_unique<HopperModel>(HopperTuning{}); },
    .makeView = [] { return std::make_unique<HopperView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "HopperModel", .adoptsInteractionControlled = true},
    .viewConformance = GlimmetViewConformance{.viewName = "HopperView", .group = GlimmetViewConformanceGroup::own},
    .preloadCandidateNames = GlimmetInteractionSpritePreload::kitOnly(HopperModel::speciesID),
    .artStems = [] { return PixelArtHopperRenderer::allStems(); },
    // A click while it sits on a sea lion's nose knocks it off.
}))

}  // namespace glimmets

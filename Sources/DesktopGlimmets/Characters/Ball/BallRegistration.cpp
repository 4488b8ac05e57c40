#include "Characters/Ball/BallView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Characters/Ball/BallRenderers.h"

namespace glimmets {

// The Ball: a bouncer with the shared context menu; the sea lion's act and the cannon take it over.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = BallModel::speciesID,
    .makeBehavior = [] { return std::make_unique<BallModel>(BallTuning{}); },
    .makeView = [] { return std::make_unique<BallView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "BallModel", .adoptsInteractionControlled = true},
    .viewConformance = GlimmetViewConformance{.viewName = "BallView", .group = GlimmetViewConformanceGroup::own},
    .preloadCandidateNames = GlimmetInteractionSpritePreload::kitOnly(BallModel::speciesID),
    .preloadResourceNames = {"ball-grabbed", "ball-airborne"},
    .artStems = [] { return PixelArtBallRenderer::allStems(); },
    // A click while it sits on a sea lion's nose knocks it off.
}))

}  // namespace glimmets

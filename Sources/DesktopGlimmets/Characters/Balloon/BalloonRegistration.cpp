#include "Characters/Balloon/BalloonView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/Balloon/BalloonRenderers.h"

namespace glimmets {

// The Balloon: it floats up and settles at the top edge; the clown's released balloon is this creature.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = BalloonModel::speciesID,
    .makeBehavior = [] { return std::make_unique<BalloonModel>(BalloonTuning{}); },
    .makeView = [] { return std::make_unique<BalloonView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "BalloonModel"},
    .viewConformance = GlimmetViewConformance{.viewName = "BalloonView"},
    .preloadCandidateNames = GlimmetInteractionSpritePreload::Row(BalloonModel::speciesID).own({"-rising"}).withKit(),
    .preloadResourceNames = {"balloon-grabbed", "balloon-rising"},
    .artStems = [] { return PixelArtBalloonRenderer::allStems(); },
}))

}  // namespace glimmets

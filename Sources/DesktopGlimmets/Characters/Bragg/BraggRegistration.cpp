#include "Characters/Bragg/BraggView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = BraggModel::speciesID,
    .makeBehavior = [] { return std::make_unique<BraggModel>(BraggTuning{}); },
    .makeView = [] { return std::make_unique<BraggView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "BraggModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "BraggView",
                                              .group = GlimmetViewConformanceGroup::userResizable,
                                              .adoptsUserResizable = true,
                                              .adoptsAnimationTicking = true},
    .preloadCandidateNames = GlimmetInteractionSpritePreload::Row(BraggModel::speciesID)
        .own({"-idle-blink", "-collection-icon"})
        .run("-boast", 0, 4)
        .run("-walk", 0, 5)
        .withKit(),
    .artStems = [] { return PixelArtBraggRenderer::artStems().allStems(); },
}))

}  // namespace glimmets

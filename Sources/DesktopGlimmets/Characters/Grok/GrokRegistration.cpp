/*
 * Registers the Grok species with the catalogue. It supplies a model built from default tuning and
 * a GrokView that chooses its own renderer. Conformance entries declare drag facing, stand-still
 * control and animation ticking. Preloading uses the plain-walker candidate names for the species,
 * and the art stems come from the pixel-art renderer's table.
 */
#include "Characters/Grok/GrokView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = GrokModel::speciesID,
    .makeBehavior = [] { return std::make_unique<GrokModel>(GrokTuning{}); },
    .makeView = [] { return std::make_unique<GrokView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "GrokModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "GrokView", .adoptsAnimationTicking = true},
    .preloadCandidateNames = GlimmetInteractionSpritePreload::plainWalker(GrokModel::speciesID, 5),
    .artStems = [] { return PixelArtGrokRenderer::artStems().allStems(); },
}))

}  // namespace glimmets

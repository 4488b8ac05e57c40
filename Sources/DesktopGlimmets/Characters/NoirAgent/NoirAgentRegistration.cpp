/*
 * Registers the Noir Agent with a default-built tuning and conformance written out directly: the
 * model adopts drag facing and stand-still control, and the view adopts animation ticking. His
 * preload candidates are his blink and icon, and his art stems are all the stills the pixel-art
 * renderer names. No menu or world-object entries are set.
 */
#include "Characters/NoirAgent/NoirAgentView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(NoirAgentModel::speciesID),
    .makeBehavior = [] { return std::make_unique<NoirAgentModel>(NoirAgentTuning{}); },
    .makeView = [] { return std::make_unique<NoirAgentView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "NoirAgentModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "NoirAgentView", .adoptsAnimationTicking = true},
    .preloadCandidateNames = GlimmetInteractionSpritePreload::blinkAndIcon(NoirAgentModel::speciesID),
    .artStems = [] { return PixelArtNoirAgentRenderer::artStems().allStems(); },
}))

}  // namespace glimmets

#include "Characters/Circus/ClownView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/Circus/ClownRenderers.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view) {
    using namespace GlimmetInteractionSpritePreload;
    return withThrowKit("circus-clown", {"circus-clown-hand-grabbed"});
}

}  // namespace

// The Clown: his view hands clicks to the model, and putting him away calms him with the balloon back in
// his hand (both through the model). His menu is the shared one.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(ClownModel::speciesID),
    .makeBehavior = [] { return std::make_unique<ClownModel>(); },
    .makeView = [] { return std::make_unique<ClownView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "ClownModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true,
                                                .adoptsInteractionControlled = true},
    .viewConformance = GlimmetViewConformance{.viewName = "ClownView", .adoptsAnimationTicking = true},
    .preloadCandidateNames = preloadCandidates(std::string(ClownModel::speciesID)),
    .preloadResourceNames = {"circus-clown-grabbed", "circus-clown-hand-grabbed", "circus-clown-airborne",
                             "circus-clown-landing", "balloon-idle"},
    // Every clip frame and still, and the balloon he holds.
    .artStems =
        [] {
            auto stems = PixelArtClownRenderer::allStems();
            stems.emplace_back(PixelArtClownRenderer::heldBalloonStem);
            return stems;
        },
}))

}  // namespace glimmets

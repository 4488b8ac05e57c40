#include "Characters/BananaOwl/BananaOwlPassBehindCoordinator.h"
#include "Characters/BananaOwl/BananaOwlView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Characters/BananaOwl/BananaOwlRenderer.h"

namespace glimmets {

// The Banana Owl: its view pokes the model on a click; the pass-behind coordinator smashes its cake.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(BananaOwlModel::speciesID),
    .makeBehavior = [] { return std::make_unique<BananaOwlModel>(BananaOwlTuning{}); },
    .makeView = [] { return std::make_unique<BananaOwlView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "BananaOwlModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "BananaOwlView"},
    .preloadResourceNames = {"banana-owl-grabbed", "banana-owl-flying", "banana-owl-landing",
                             "banana-owl-birthday-cake-present", "banana-owl-birthday-cake-impact",
                             "banana-owl-birthday-face-in-cake", "banana-owl-birthday-cake-covered-sad",
                             "banana-owl-birthday-cake-piece-head"},
    // The smash needs its coordinator as soon as an owl lives.
    .attachCompanions = [](GlimmetWindowController&) {
        BananaOwlPassBehindCoordinator::installIn(GlimmetRoster::shared());
    },
    .artStems = [] { return PixelArtBananaOwlRenderer::allStems(); },
}))

}  // namespace glimmets

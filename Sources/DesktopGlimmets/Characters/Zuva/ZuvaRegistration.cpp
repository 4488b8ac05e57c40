#include "ZuvaGlimmifierCoordinator.h"
#include "ZuvaView.h"

#include "Characters/Zuva/ZuvaIdentity.h"
#include "Characters/Zuva/ZuvaModel.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key).own({"-idle-blink", "-walk-sheet", "-smug", "-top-hat"}).run("-ray", 0, 7).withKit();
}

bool registerZuva() {
    // Zuva's menu is the shared one: no section of its own.
    return registerSpecies({
        .speciesID = std::string(ZuvaIdentity::speciesID),
        .makeBehavior = [] { return std::make_unique<ZuvaModel>(ZuvaTuning::catalogue()); },
        .makeView = [] { return std::make_unique<ZuvaView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "ZuvaModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = "ZuvaView", .adoptsAnimationTicking = true},
        .preloadCandidateNames = preloadCandidates(std::string(ZuvaIdentity::speciesID)),
        // The ray-gun frames too, so that the first shot does not show the idle pose meanwhile.
        .preloadResourceNames = {"zuva-grabbed", "zuva-flying", "zuva-landing", "zuva-smug", "zuva-ray-00",
                                 "zuva-ray-01", "zuva-ray-02", "zuva-ray-03", "zuva-ray-04", "zuva-ray-05",
                                 "zuva-ray-06", "zuva-ray-07"},
        // The gag needs its coordinator as soon as a Zuva lives.
        .attachCompanions = [](GlimmetWindowController&) {
            ZuvaGlimmifierCoordinator::installIn(GlimmetRoster::shared());
        },
        .artStems =
            [] {
                std::vector<std::string> stems = ZuvaView::stateStems();
                stems.emplace_back(PixelArtZuvaRenderer::walkSheetStem);
                return stems;
            },
    });
}

}  // namespace

GLIMMETS_REGISTRATION(registerZuva())

}  // namespace glimmets

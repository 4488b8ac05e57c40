#include "ZuvaGlimmifierCoordinator.h"
#include "ZuvaView.h"

#include "Characters/Zuva/ZuvaIdentity.h"
#include "Characters/Zuva/ZuvaModel.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

namespace {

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
        .preloadResourceNames = {"zuva-grabbed", "zuva-flying", "zuva-landing", "zuva-smug"},
        // The gag needs its coordinator as soon as a Zuva lives.
        .attachCompanions = [](GlimmetWindowController&) {
            ZuvaGlimmifierCoordinator::installIn(GlimmetRoster::shared());
        },
    });
}

}  // namespace

GLIMMETS_REGISTRATION(registerZuva())

}  // namespace glimmets

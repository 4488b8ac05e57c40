#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "SpringLoadedGagCoordinators.h"
#include "SpringLoadedGrumpHostCompanion.h"
#include "SpringLoadedGrumpView.h"

namespace glimmets {

namespace {

// One model and view class for all thirteen identities: the six cats, the six gargoyles and Rirarez's
// spring. The classes' conformance rows go with the first.
bool registerSpringLoadedGrumps() {
    std::vector<GlimmetSpeciesRegistration> registrations;
    for (SpringLoadedGrumpIdentity identity : SpringLoadedGrumpIdentities::allCases) {
        registrations.push_back({
            .speciesID = std::string(speciesID(identity)),
            .makeBehavior =
                [identity] { return std::make_unique<SpringLoadedGrumpModel>(identity, &GlimmetViewPointer::uptime); },
            .makeView = [] { return std::make_unique<SpringLoadedGrumpView>(); },
            .menu = &SpringLoadedGrumpView::presentSpringLoadedGrump,
            .attachCompanions =
                [](GlimmetWindowController& host) {
                    host.addCompanion(
                        std::make_unique<SpringLoadedGrumpHostCompanion>(SpringLoadedGrumpReducedMotion::shared()));
                    // The multi-cat gags need their coordinators as soon as a cat lives.
                    installSpringLoadedGagCoordinators(GlimmetRoster::shared());
                },
        });
    }
    return registerSpecies(registrations,
                           GlimmetModelConformance{.modelName = "SpringLoadedGrumpModel",
                                                   .adoptsStandStillControlling = true},
                           GlimmetViewConformance{.viewName = "SpringLoadedGrumpView",
                                                  .group = GlimmetViewConformanceGroup::own,
                                                  .adoptsAnimationTicking = true});
}

}  // namespace

GLIMMETS_REGISTRATION(registerSpringLoadedGrumps())

}  // namespace glimmets

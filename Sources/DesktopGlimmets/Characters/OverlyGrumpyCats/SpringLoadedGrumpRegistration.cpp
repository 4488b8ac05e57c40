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
    bool accepted = true;
    bool first = true;
    for (SpringLoadedGrumpIdentity identity : SpringLoadedGrumpIdentities::allCases) {
        const std::string id(speciesID(identity));
        GlimmetSpeciesRegistration registration{
            .speciesID = id,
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
        };
        if (first) {
            registration.modelConformance =
                GlimmetModelConformance{.modelName = "SpringLoadedGrumpModel", .adoptsStandStillControlling = true};
            registration.viewConformance = GlimmetViewConformance{.viewName = "SpringLoadedGrumpView",
                                                                  .group = GlimmetViewConformanceGroup::own,
                                                                  .adoptsAnimationTicking = true};
            first = false;
        }
        accepted = registerSpecies(std::move(registration)) && accepted;
    }
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerSpringLoadedGrumps())

}  // namespace glimmets

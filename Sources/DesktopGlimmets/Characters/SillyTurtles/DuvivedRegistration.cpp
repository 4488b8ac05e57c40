#include "DuvivedUFOEffect.h"
#include "DuvivedView.h"

#include "Characters/SillyTurtles/SillyTurtleMakers.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

namespace glimmets {

namespace {

bool registerDuvived() {
    return registerSpecies({
        .speciesID = "duvived",
        .makeBehavior = [] { return SillyTurtleMakers::makeDuvived(); },
        .makeView = [] { return std::make_unique<DuvivedView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "DuvivedModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = "DuvivedView", .adoptsAnimationTicking = true},
        .preloadResourceNames = SillyTurtleLooks::duvived().throwPoseStems(),
        // The saucer that beams him up.
        .attachCompanions =
            [](GlimmetWindowController& host) {
                host.addCompanion(std::make_unique<DuvivedUFOEffectCompanion>(host.environment().screens));
            },
    });
}

}  // namespace

GLIMMETS_REGISTRATION(registerDuvived())

}  // namespace glimmets

#include "RadovView.h"

#include "Characters/SillyTurtles/SillyTurtleMakers.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

bool registerRadov() {
    return registerSpecies({
        .speciesID = "radov",
        .makeBehavior = [] { return SillyTurtleMakers::makeRadov(); },
        .makeView = [] { return std::make_unique<RadovView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "RadovModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = "RadovView", .adoptsAnimationTicking = true},
        .preloadResourceNames = SillyTurtleLooks::radov().throwPoseStems(),
    });
}

}  // namespace

GLIMMETS_REGISTRATION(registerRadov())

}  // namespace glimmets

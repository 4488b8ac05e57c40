#include "DuvivedView.h"

#include "Characters/SillyTurtles/SillyTurtleMakers.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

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
    });
}

}  // namespace

GLIMMETS_REGISTRATION(registerDuvived())

}  // namespace glimmets

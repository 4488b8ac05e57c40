#include "DoreduView.h"

#include "Characters/SillyTurtles/SillyTurtleMakers.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

bool registerDoredu() {
    return registerSpecies({
        .speciesID = "doredu",
        .makeBehavior = [] { return SillyTurtleMakers::makeDoredu(GlimmetCreatureServices::activityPolicySource()); },
        .makeView = [] { return std::make_unique<DoreduView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "DoreduModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = "DoreduView", .adoptsAnimationTicking = true},
        .preloadResourceNames = SillyTurtleLooks::doredu().throwPoseStems(),
    });
}

}  // namespace

GLIMMETS_REGISTRATION(registerDoredu())

}  // namespace glimmets

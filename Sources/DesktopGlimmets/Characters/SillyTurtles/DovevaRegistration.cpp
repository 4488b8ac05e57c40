#include "DovevaView.h"

#include "Characters/SillyTurtles/SillyTurtleMakers.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

bool registerDoveva() {
    return registerSpecies({
        .speciesID = "doveva",
        .makeBehavior = [] { return SillyTurtleMakers::makeDoveva(GlimmetCreatureServices::activityPolicySource()); },
        .makeView = [] { return std::make_unique<DovevaView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "DovevaModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = "DovevaView", .adoptsAnimationTicking = true},
        .preloadResourceNames = SillyTurtleLooks::doveva().throwPoseStems(),
    });
}

}  // namespace

GLIMMETS_REGISTRATION(registerDoveva())

}  // namespace glimmets

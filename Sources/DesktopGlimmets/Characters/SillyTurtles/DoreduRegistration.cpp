#include "SillyTurtleWalkingSpeechBubbleOverlay.h"
#include "DoreduView.h"

#include "Characters/SillyTurtles/SillyTurtleMakers.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

namespace glimmets {

namespace {

bool registerDoredu() {
    const bool accepted = registerSpecies({
        .speciesID = "doredu",
        .makeBehavior = [] { return SillyTurtleMakers::makeDoredu(GlimmetCreatureServices::activityPolicySource()); },
        .makeView = [] { return std::make_unique<DoreduView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "DoreduModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = "DoreduView", .adoptsAnimationTicking = true},
        .menu = &DoreduView::appendDoreduMenu,
        .preloadResourceNames = SillyTurtleLooks::doredu().throwPoseStems(),
        .worldObjectModel =
            GlimmetWorldObjectModelClasses::bindingOf<DoreduModel>(GlimmetWorldObjectModelClass::doredu),
        .worldObjectClaim = GlimmetWorldObjectClaim{.slot = GlimmetWorldObjectFamilySlot::libraryMailAndMechanic,
                                                    .kinds = {GlimmetWorldObjectKind::doreduProp},
                                                    .placedThroughCoordinator = false},
        // Lines muttered while walking show in a bubble above the turtle.
        .attachCompanions = [](GlimmetWindowController& host) {
            host.addCompanion(SillyTurtleWalkingSpeechBubbleOverlay::makeCompanion());
        },
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerDoredu())

}  // namespace glimmets

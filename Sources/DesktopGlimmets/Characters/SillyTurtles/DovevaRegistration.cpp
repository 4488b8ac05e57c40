#include "SillyTurtleWalkingSpeechBubbleOverlay.h"
#include "DovevaView.h"

#include "Characters/SillyTurtles/LibraryMailAndMechanicFamily.h"
#include "Characters/SillyTurtles/SillyTurtleMakers.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

namespace glimmets {

namespace {

bool registerDoveva() {
    const bool accepted = registerSpecies({
        .speciesID = "doveva",
        .makeBehavior = [] { return SillyTurtleMakers::makeDoveva(GlimmetCreatureServices::activityPolicySource()); },
        .makeView = [] { return std::make_unique<DovevaView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "DovevaModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = "DovevaView", .adoptsAnimationTicking = true},
        .menu = &DovevaView::appendDovevaMenu,
        .preloadResourceNames = SillyTurtleLooks::doveva().throwPoseStems(),
        .worldObjectModel =
            GlimmetWorldObjectModelClasses::bindingOf<DovevaModel>(GlimmetWorldObjectModelClass::doveva),
        .worldObjectClaim = GlimmetWorldObjectClaim{.slot = GlimmetWorldObjectFamilySlot::libraryMailAndMechanic,
                                                    .kinds = {GlimmetWorldObjectKind::dovevaProp},
                                                    .placedThroughCoordinator = false},
        .makeWorldObjectFamily = [] { return std::make_shared<LibraryMailAndMechanicFamily>(); },
        // Lines muttered while walking show in a bubble above the turtle.
        .attachCompanions = [](GlimmetWindowController& host) {
            host.addCompanion(SillyTurtleWalkingSpeechBubbleOverlay::makeCompanion());
        },
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerDoveva())

}  // namespace glimmets

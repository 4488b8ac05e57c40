#include "SillyTurtleWalkingSpeechBubbleOverlay.h"
#include "VidazView.h"

#include "Characters/SillyTurtles/SillyTurtleMakers.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

namespace glimmets {

namespace {

constexpr const char* speciesID = "vidaz";

bool registerVidaz() {
    const bool accepted = registerSpecies({
        .speciesID = speciesID,
        // His wander beats follow the activity mode as the settings hold it at each idle end.
        .makeBehavior = [] { return SillyTurtleMakers::makeVidaz(GlimmetCreatureServices::activityPolicySource()); },
        .makeView = [] { return std::make_unique<VidazView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "VidazModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = "VidazView", .adoptsAnimationTicking = true},
        .menu = &VidazView::appendVidazMenu,
        .preloadResourceNames = SillyTurtleLooks::vidaz().throwPoseStems(),
        .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<VidazModel>(GlimmetWorldObjectModelClass::vidaz),
        .worldObjectClaim = GlimmetWorldObjectClaim{.slot = GlimmetWorldObjectFamilySlot::libraryMailAndMechanic,
                                                    .kinds = {GlimmetWorldObjectKind::vidazProp},
                                                    .placedThroughCoordinator = false},
        // Lines muttered while walking show in a bubble above the turtle.
        .attachCompanions = [](GlimmetWindowController& host) {
            host.addCompanion(SillyTurtleWalkingSpeechBubbleOverlay::makeCompanion());
        },
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerVidaz())

}  // namespace glimmets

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
        .preloadResourceNames = SillyTurtleLooks::vidaz().throwPoseStems(),
        // Lines muttered while walking show in a bubble above the turtle.
        .attachCompanions = [](GlimmetWindowController& host) {
            host.addCompanion(SillyTurtleWalkingSpeechBubbleOverlay::makeCompanion());
        },
    });
    GlimmetContextMenu::registerSpeciesMenu(speciesID, &VidazView::appendVidazMenu);
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerVidaz())

}  // namespace glimmets

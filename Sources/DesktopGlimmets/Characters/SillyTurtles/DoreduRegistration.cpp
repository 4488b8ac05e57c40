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
        .preloadResourceNames = SillyTurtleLooks::doredu().throwPoseStems(),
        // Lines muttered while walking show in a bubble above the turtle.
        .attachCompanions = [](GlimmetWindowController& host) {
            host.addCompanion(SillyTurtleWalkingSpeechBubbleOverlay::makeCompanion());
        },
    });
    GlimmetContextMenu::registerSpeciesMenu("doredu", &DoreduView::appendDoreduMenu);
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerDoredu())

}  // namespace glimmets

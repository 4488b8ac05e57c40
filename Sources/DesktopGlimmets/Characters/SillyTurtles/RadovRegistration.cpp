#include "SillyTurtleWalkingSpeechBubbleOverlay.h"
#include "RadovView.h"

#include "Characters/SillyTurtles/SillyTurtleMakers.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

namespace glimmets {

namespace {

bool registerRadov() {
    const bool accepted = registerSpecies({
        .speciesID = "radov",
        .makeBehavior = [] { return SillyTurtleMakers::makeRadov(); },
        .makeView = [] { return std::make_unique<RadovView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "RadovModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = "RadovView", .adoptsAnimationTicking = true},
        .menu = &RadovView::appendRadovMenu,
        .preloadResourceNames = SillyTurtleLooks::radov().throwPoseStems(),
        // Lines muttered while walking show in a bubble above the turtle.
        .attachCompanions = [](GlimmetWindowController& host) {
            host.addCompanion(SillyTurtleWalkingSpeechBubbleOverlay::makeCompanion());
        },
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerRadov())

}  // namespace glimmets

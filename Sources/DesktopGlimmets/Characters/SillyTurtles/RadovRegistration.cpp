#include "SillyTurtleConformance.h"
#include "SillyTurtleWalkingSpeechBubbleOverlay.h"
#include "RadovView.h"

#include "Characters/SillyTurtles/SillyTurtleMakers.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Characters/SillyTurtles/SillyTurtleArtStems.h"

namespace glimmets {

namespace {

bool registerRadov() {
    const bool accepted = registerSpecies({
        .speciesID = "radov",
        .makeBehavior = [] { return SillyTurtleMakers::makeRadov(); },
        .makeView = [] { return std::make_unique<RadovView>(); },
        .modelConformance = SillyTurtleConformance::model("RadovModel"),
        .viewConformance = SillyTurtleConformance::view("RadovView"),
        .menu = &RadovView::appendRadovMenu,
        .preloadResourceNames = SillyTurtleLooks::radov().throwPoseStems(),
        .attachCompanions = &SillyTurtleWalkingSpeechBubbleOverlay::attachTo,
        .artStems = [] { return sillyTurtleArtStems(SillyTurtleLooks::radov()); },
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerRadov())

}  // namespace glimmets

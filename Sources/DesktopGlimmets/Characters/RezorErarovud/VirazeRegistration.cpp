#include "VirazeContextMenu.h"
#include "VirazeView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "DedazJoyrideInteractionCoordinator.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetEdgeExitJoyrideCompanion.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "WorldObjects/GlimmetWorldObjectModelClass.h"

namespace glimmets {

namespace {

bool registerViraze() {
    const std::string speciesID(RezorErarovudIdentity::virazeSpeciesID);
    const bool accepted = registerSpecies({
        .speciesID = speciesID,
        .makeBehavior = [] { return std::make_unique<VirazeModel>(VirazeTuning::catalogue()); },
        .makeView = [] { return std::make_unique<VirazeView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "VirazeModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true,
                                                    .adoptsInteractionControlled = true},
        .viewConformance = GlimmetViewConformance{.viewName = "VirazeView", .adoptsAnimationTicking = true},
        .menu = &VirazeContextMenu::presentVirazeMenu,
        .preloadResourceNames = {"viraze-grabbed-hand", "viraze-flying", "viraze-landing"},
        .worldObjectModel =
            GlimmetWorldObjectModelClasses::bindingOf<VirazeModel>(GlimmetWorldObjectModelClass::viraze),
        // The rides that start without a drop need the coordinator too, and his screen-side step.
        .attachCompanions =
            [](GlimmetWindowController& host) {
                DedazJoyrideInteractionCoordinator::installIn(GlimmetRoster::shared());
                host.addCompanion(std::make_unique<GlimmetEdgeExitJoyrideCompanion>(VirazeContextMenu::rosterRide()));
            },
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerViraze())

}  // namespace glimmets

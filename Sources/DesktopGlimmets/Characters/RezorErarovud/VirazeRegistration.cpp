#include "VirazeContextMenu.h"
#include "VirazeView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "DedazJoyrideInteractionCoordinator.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetEdgeExitJoyrideCompanion.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "WorldObjects/GlimmetWorldObjectModelClass.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key)
        .own({"-grabbed-hand", "-idle-blink"})
        .run("-walk", 0, 3)
        .own({"-glimmifier-hat-sheet"})
        .stems(RezorErarovudIdentity::signatureWorldObjectSpriteStems(key))
        .withKit();
}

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
        .preloadCandidateNames = preloadCandidates(speciesID),
        .preloadResourceNames = {"viraze-grabbed-hand", "viraze-flying", "viraze-landing"},
        .worldObjectModel =
            GlimmetWorldObjectModelClasses::bindingOf<VirazeModel>(GlimmetWorldObjectModelClass{"VirazeModel"}),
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

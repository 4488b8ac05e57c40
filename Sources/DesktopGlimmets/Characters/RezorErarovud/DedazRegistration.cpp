#include "DedazContextMenu.h"
#include "DedazJoyrideInteractionCoordinator.h"
#include "DedazView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

namespace {

bool registerDedaz() {
    const std::string speciesID(RezorErarovudIdentity::dedazSpeciesID);
    const bool accepted = registerSpecies({
        .speciesID = speciesID,
        .makeBehavior = [] { return std::make_unique<DedazModel>(DedazTuning::catalogue()); },
        .makeView = [] { return std::make_unique<DedazView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "DedazModel", .adoptsDragFacing = true},
        .viewConformance =
            GlimmetViewConformance{.viewName = "DedazView", .group = GlimmetViewConformanceGroup::vehicle},
        .preloadResourceNames = {"dedaz-grabbed", "dedaz-flying", "dedaz-landing", "dedaz-ride"},
        // Rides need their coordinator and Viraze's boarding as soon as a truck lives.
        .attachCompanions = [](GlimmetWindowController&) {
            DedazJoyrideInteractionCoordinator::installIn(GlimmetRoster::shared());
        },
    });
    GlimmetContextMenu::registerSpeciesMenu(speciesID, &DedazContextMenu::presentDedazMenu);
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerDedaz())

}  // namespace glimmets

#include "Characters/Pirate/PirateView.h"

#include "Interactions/PirateOctopus/PirateOctopusInteractionCoordinator.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

// The Pirate: the host hands him the roaming context every step, and a click reaches his flourish
// through the host's click reaction. The Octopus's act fills its own coordinator slot.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(PirateModel::speciesID),
    .makeBehavior = [] { return std::make_unique<PirateModel>(PirateTuning{}); },
    .makeView = [] { return std::make_unique<PirateView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "PirateModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "PirateView"},
    .preloadResourceNames = {"pirate-grabbed", "pirate-grabbed-kick", "pirate-landing"},
    // Either one brings the coordinator of their gags.
    .attachCompanions = [](GlimmetWindowController&) { PirateOctopusInteractionCoordinator::installIn(GlimmetRoster::shared()); },
}))

}  // namespace glimmets

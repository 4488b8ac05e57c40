/*
 * Registers the C130 species: its model, its view in the vehicle group, their conformance names
 * and the two art stems. Each plane window gets an airdrop companion, and the shared roster's
 * airdrop release capture is installed.
 */
#include "Characters/C130/C130AirdropCompanion.h"
#include "Characters/C130/C130Model.h"
#include "Characters/C130/C130View.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Characters/C130/C130Art.h"

namespace glimmets {

// The parked C130: a Paratrooper let go over it is flown across the screen and dropped.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = C130Model::speciesID,
    .makeBehavior = [] { return std::make_unique<C130Model>(); },
    .makeView = [] { return std::make_unique<C130View>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "C130Model"},
    .viewConformance = GlimmetViewConformance{.viewName = "C130View", .group = GlimmetViewConformanceGroup::vehicle},
    .attachCompanions =
        [](GlimmetWindowController& plane) {
            // Runs for every plane attached, so installIn fills the roster's airdrop capture again
            // with each new plane.
            C130AirdropCompanion::attachTo(plane);
            C130AirdropCompanion::installIn(GlimmetRoster::shared());
        },
    .artStems = [] { return std::vector<std::string>{C130Art::levelStem, C130Art::bankedStem}; },
}))

}  // namespace glimmets

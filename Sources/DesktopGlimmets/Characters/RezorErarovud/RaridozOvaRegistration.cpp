#include "RaridozOvaContextMenu.h"
#include "RaridozOvaInteractionCoordinator.h"
#include "RaridozOvaView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/RezorErarovud/RaridozOvaModel.h"
#include "Characters/RezorErarovud/VehicleSpecies.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

namespace {

bool registerRaridozOva() {
    // Rides need their coordinator and Vuzi's boarding as soon as a kart lives.
    return registerSpecies(vehicleSpeciesRegistration<RaridozOvaModel, RaridozOvaTuning, RaridozOvaView>(
        RezorErarovudIdentity::raridozOvaSpeciesID, "RaridozOvaModel", "RaridozOvaView",
        &RaridozOvaContextMenu::presentRaridozOvaMenu,
        [](GlimmetWindowController&) { RaridozOvaInteractionCoordinator::installIn(GlimmetRoster::shared()); }));
}

}  // namespace

GLIMMETS_REGISTRATION(registerRaridozOva())

}  // namespace glimmets

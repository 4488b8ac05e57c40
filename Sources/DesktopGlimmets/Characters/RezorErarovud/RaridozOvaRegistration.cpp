/*
 * Registers the kart species with its model, tuning, view and context menu. The callback that
 * receives a window controller installs the ride coordinator into the shared roster. The art list
 * names the four state sprites plus the ride composite.
 */
#include "RaridozOvaContextMenu.h"
#include "RaridozOvaInteractionCoordinator.h"
#include "RaridozOvaView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/RezorErarovud/RaridozOvaModel.h"
#include "Characters/RezorErarovud/VehicleSpecies.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Characters/RezorErarovud/RaridozOvaRenderer.h"

namespace glimmets {

namespace {

bool registerRaridozOva() {
    // Rides need their coordinator and Vuzi's boarding as soon as a kart lives.
    auto registration = vehicleSpeciesRegistration<RaridozOvaModel, RaridozOvaTuning, RaridozOvaView>(
        RezorErarovudIdentity::raridozOvaSpeciesID, "RaridozOvaModel", "RaridozOvaView",
        &RaridozOvaContextMenu::presentRaridozOvaMenu,
        [](GlimmetWindowController&) { RaridozOvaInteractionCoordinator::installIn(GlimmetRoster::shared()); });
    // The art stems include the ride composite, while the view's renderer choice checks only the
    // four state sprites.
    registration.artStems = [] {
        using R = PixelArtRaridozOvaRenderer;
        return std::vector<std::string>{R::idleStem, R::grabbedStem, R::flyingStem, R::landingStem, R::rideStem};
    };
    return registerSpecies(std::move(registration));
}

}  // namespace

GLIMMETS_REGISTRATION(registerRaridozOva())

}  // namespace glimmets

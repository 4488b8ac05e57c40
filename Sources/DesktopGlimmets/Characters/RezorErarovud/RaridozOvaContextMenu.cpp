/*
 * Gives the Raridoz Ova the shared vehicle Split item and sends a chosen Split to its interaction
 * coordinator.
 */
#include "RaridozOvaContextMenu.h"

#include "RaridozOvaInteractionCoordinator.h"
#include "VehicleSplitMenu.h"
#include "Characters/RezorErarovud/RaridozOvaModel.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets::RaridozOvaContextMenu {

void presentRaridozOvaMenu(QMenu& menu, GlimmetWindowController& controller) {
    // The item's command is the request function below, called without a roster.
    VehicleSplitMenu::appendSplitItem<RaridozOvaModel>(menu, controller, &requestRaridozOvaSplitFromContextMenu);
}

void requestRaridozOvaSplitFromContextMenu(GlimmetWindowController& controller, GlimmetRoster* roster) {
    // A null roster means the application's shared roster.
    RaridozOvaInteractionCoordinator::trySplitCarrying(roster ? *roster : GlimmetRoster::shared(), controller);
}

}  // namespace glimmets::RaridozOvaContextMenu

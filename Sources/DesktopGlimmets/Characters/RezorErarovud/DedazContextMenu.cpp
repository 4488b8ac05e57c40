/*
 * Builds Dedaz's menu by giving VehicleSplitMenu the split item and this file's command. The
 * command forwards to the joyride coordinator on the given roster, or on the shared roster when
 * none is given.
 */
#include "DedazContextMenu.h"

#include "DedazJoyrideInteractionCoordinator.h"
#include "VehicleSplitMenu.h"
#include "Characters/RezorErarovud/DedazModel.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets::DedazContextMenu {

void presentDedazMenu(QMenu& menu, GlimmetWindowController& controller) {
    VehicleSplitMenu::appendSplitItem<DedazModel>(menu, controller, &requestDedazSplitFromContextMenu);
}

void requestDedazSplitFromContextMenu(GlimmetWindowController& controller, GlimmetRoster* roster) {
    DedazJoyrideInteractionCoordinator::trySplitCarrying(roster ? *roster : GlimmetRoster::shared(), controller);
}

}  // namespace glimmets::DedazContextMenu

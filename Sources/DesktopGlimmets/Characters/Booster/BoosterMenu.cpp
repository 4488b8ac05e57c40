/*
 * Builds Rirarez's context-menu items and the actions behind them. Each item is added through
 * GlimmetContextMenu with a plain function that receives the controller the menu was opened for.
 * The rocket actions hand off to BoosterRocketInteractionCoordinator with the shared roster. The
 * spring action summons the spring through BoosterRideSummons on the roster's creature stage. The
 * ship's own section offers an exit only while the ship is occupied.
 */
#include "BoosterMenu.h"

#include "BoosterRocketInteractionCoordinator.h"
#include "BoosterRideSummons.h"
#include "Characters/Booster/BoosterIdentity.h"
#include "Characters/Booster/BoosterModel.h"
#include "Characters/Booster/BoosterRocketModel.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetCreatureStage.h"
#include "Runtime/World/GlimmetRoster.h"

#include <QMenu>

namespace glimmets::BoosterMenu {

namespace {

// The title is converted by its explicit length, so the string_view need not be null-terminated.
void addItem(QMenu& menu, std::string_view title, GlimmetWindowController& controller,
             void (*action)(GlimmetWindowController&)) {
    // The lambda ignores the triggering action and forwards only the controller.
    GlimmetContextMenu::addCommand(menu, QString::fromUtf8(title.data(), qsizetype(title.size())), controller,
                                   [action](GlimmetWindowController& c, const QAction*) { action(c); });
}

}  // namespace

void appendSection(QMenu& menu, GlimmetWindowController& controller) {
    addItem(menu, BoosterIdentity::spawnRocketMenuTitle, controller, spawnBoosterRocketFromContextMenu);
    addItem(menu, BoosterIdentity::rocketFlightMenuTitle, controller, beginBoosterRocketFlightFromContextMenu);
    addItem(menu, BoosterIdentity::deploySpringMenuTitle, controller, deployBoosterSpringFromContextMenu);
}

void spawnBoosterRocketFromContextMenu(GlimmetWindowController& controller) {
    BoosterRocketInteractionCoordinator::spawnBoosterRocket(GlimmetRoster::shared(), controller);
}

void beginBoosterRocketFlightFromContextMenu(GlimmetWindowController& controller) {
    BoosterRocketInteractionCoordinator::beginBoosterRocketFlight(GlimmetRoster::shared(), controller);
}

void deployBoosterSpringFromContextMenu(GlimmetWindowController& controller) {
    // The spring is deployed only for a BoosterModel behavior; any other controller is ignored.
    if (!dynamic_cast<const BoosterModel*>(&controller.behavior())) return;
    // With no creature stage hosting presentations, nothing is summoned.
    if (const auto stage = GlimmetRoster::shared().presentationHost<GlimmetCreatureStage>()) {
        BoosterRideSummons::ensureSpringVisible(*stage, controller);
    }
}

void appendRocketSection(QMenu& menu, GlimmetWindowController& controller) {
    const auto* ship = dynamic_cast<const BoosterRocketModel*>(&controller.behavior());
    // No exit item for another species or for an empty ship.
    if (!ship || !ship->isOccupied()) return;
    addItem(menu, BoosterIdentity::exitRocketMenuTitle, controller, exitBoosterRocketFromContextMenu);
}

void exitBoosterRocketFromContextMenu(GlimmetWindowController& controller) {
    BoosterRocketInteractionCoordinator::tryExitBoosterRocket(GlimmetRoster::shared(), controller);
}

}  // namespace glimmets::BoosterMenu

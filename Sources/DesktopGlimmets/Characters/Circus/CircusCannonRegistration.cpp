/*
 * Registers the circus cannon species: a CannonModel built with default tuning and the compact
 * load profile, a CannonView, and a context menu of cannon commands. Launching is not done here.
 * The menu asks the roster's cannon-payload coordinator, looked up afresh each time, whether a
 * launch can be offered and then to carry it out.
 */
#include "Characters/Circus/CannonLaunchOffering.h"
#include "Characters/Circus/CannonView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "World/GlimmetRosterSlots.h"

#include <QMenu>

namespace glimmets {

namespace {

// Null when the cannon-payload slot is empty or holds a coordinator that is not a
// CannonLaunchOffering.
CannonLaunchOffering* launchOffering() {
    return dynamic_cast<CannonLaunchOffering*>(
        GlimmetRoster::shared().coordinator(GlimmetInteractionCoordinatorSlot::cannonPayload));
}

// "Rotate" turns the cannon round; "Launch Clown" fires it while the cannon coordinator offers that.
void appendCannonMenu(QMenu& menu, GlimmetWindowController& controller) {
    GlimmetContextMenu::addCommand(menu, QStringLiteral("Rotate"), controller, [](GlimmetWindowController& cannon, const QAction*) {
        // When the controller's behaviour is some other model, Rotate does nothing. After the
        // toggle the view is resynced so that the new facing is drawn.
        if (auto* model = dynamic_cast<CannonModel*>(&cannon.behavior())) {
            model->toggleFacing();
            cannon.syncViewFromBehavior();
        }
    });
    // The launch entry is decided once, while the menu is being built.
    if (const CannonLaunchOffering* offering = launchOffering(); offering && offering->canOfferLaunchClown(controller)) {
        GlimmetContextMenu::addCommand(menu, QStringLiteral("Launch Clown"), controller,
                                       [](GlimmetWindowController& cannon, const QAction*) {
                                           // The coordinator is fetched again when the action
                                           // fires, because it may have gone since the menu was
                                           // built. If it has, the action does nothing.
                                           if (CannonLaunchOffering* current = launchOffering()) current->launchClown(cannon);
                                       });
    }
}

}  // namespace

// The circus cannon: dragged, thrown and turned by the user; loading and firing belong to its coordinator.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = CannonModel::speciesID,
    .makeBehavior = [] { return std::make_unique<CannonModel>(CannonTuning{}, CannonLoadProfile::compactDefault()); },
    .makeView = [] { return std::make_unique<CannonView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "CannonModel", .adoptsDragFacing = true},
    .viewConformance = GlimmetViewConformance{.viewName = "CannonView"},
    .menu = appendCannonMenu,
    .preloadResourceNames = {PixelArtCannonRenderer::clownLoadedStem, PixelArtCannonRenderer::glimmetLoadedStem},
    .artStems = [] { return PixelArtCannonRenderer::allStems(); },
}))

}  // namespace glimmets

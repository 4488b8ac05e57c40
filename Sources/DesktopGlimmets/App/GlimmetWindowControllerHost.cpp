/*
 * Adapts a GlimmetWindowController to the creature-host interface used by the roster. The maker
 * builds a behavior and a view from a species definition, wraps them in a controller and attaches
 * the species' companions. Position methods read and write the per-creature position store, built
 * each time from the controller's store id and the environment's defaults and screens.
 * GlimmetPersistRosterRecorder keeps the saved roster snapshot in step, one instance per species.
 */
#include "GlimmetWindowControllerHost.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "GlimmetApplicationHiding.h"

#include "Foundation/Log.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetPersistSnapshot.h"
#include "Hosting/GlimmetPositionRules.h"
#include "Runtime/Catalog/GlimmetDefinition.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Persistence/GlimmetPersistStore.h"
#include "Runtime/Persistence/GlimmetPositionStore.h"
#include "Runtime/Windowing/GlimmetHostEnvironment.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

namespace glimmets {

GlimmetWindowControllerHost::GlimmetWindowControllerHost(std::shared_ptr<GlimmetWindowController> controller)
    : controller_(std::move(controller)) {}

GlimmetCreatureHostMaker GlimmetWindowControllerHost::maker(GlimmetHostEnvironment& environment) {
    // The maker keeps a reference to the environment, so the environment must outlive both the
    // maker and the controllers it makes.
    return [&environment](const GlimmetDefinition& definition) -> std::shared_ptr<GlimmetCreatureHost> {
        std::unique_ptr<GlimmetBehavior> behavior = definition.makeBehavior ? definition.makeBehavior() : nullptr;
        std::unique_ptr<GlimmetContentView> view = definition.makeView ? definition.makeView() : nullptr;
        // A missing factory, or a factory that returns null, yields a null host and one log line
        // instead of a half-built creature.
        if (!behavior || !view) {
            logLine("DesktopGlimmets", "the model or view of '" + definition.id + "' could not be made");
            return nullptr;
        }
        auto controller = GlimmetWindowController::make(std::move(behavior), std::move(view), definition.id,
                                                        definition.defaultXOffset, environment);
        GlimmetSpeciesRegistrations::attachCompanions(*controller);
        return std::make_shared<GlimmetWindowControllerHost>(std::move(controller));
    };
}

const std::string& GlimmetWindowControllerHost::positionStoreId() const { return controller_->positionStoreId(); }
void GlimmetWindowControllerHost::applyChromeSettings() { controller_->applyChromeSettings(); }
void GlimmetWindowControllerHost::restoreSavedPosition() {
    GlimmetHostEnvironment& environment = controller_->environment();
    // The check is made separately from the restore, so the code below can tell a saved place
    // apart from a default one.
    const bool hasSavedPlace =
        GlimmetPositionStore(controller_->positionStoreId(), environment.defaults, environment.screens).load().has_value();
    controller_->restoreSavedPosition();
    // Without a saved place the creature starts a little above the floor; it drops in rather than hover there.
    // One that starts high on the left wall clings to it and crawls down from there instead.
    const bool startsOnTheWall = GlimmetPositionRules::restoredOrigin(controller_->positionStoreId()) ==
                                 GlimmetPositionRules::RestoredOrigin::leftWallTop;
    GlimmetBehavior& behavior = controller_->behavior();
    // Only a creature that has no saved place, is not at the top of the left wall, and is standing
    // is made to leave its support; one already airborne is left as it is.
    if (!hasSavedPlace && !startsOnTheWall && !behavior.isAirborne()) {
        behavior.leaveSupport();
        // The view is synced right away, so the panel shows the creature in the state set by
        // leaveSupport.
        controller_->syncViewFromBehavior();
    }
}
void GlimmetWindowControllerHost::show() { controller_->show(); }
void GlimmetWindowControllerHost::putAway() { controller_->putAway(); }
// A creature whose panel is off screen only while the application is hidden still stands on the
// desktop: it is saved as such and comes back with Show All.
bool GlimmetWindowControllerHost::isVisible() const {
    GlimmetPanel& panel = controller_->panel();
    // Either an actually visible panel, or one held off screen by application hiding, counts as
    // visible.
    return panel.isPanelVisible() || GlimmetApplicationHiding::shared().isHiding(&panel);
}
bool GlimmetWindowControllerHost::isAirborne() const { return controller_->behavior().isAirborne(); }

DesktopPoint GlimmetWindowControllerHost::frameOrigin() const {
    // The frame's size is dropped; only its x and y form the origin.
    const DesktopRect frame = controller_->panel().frame();
    return {frame.x, frame.y};
}

void GlimmetWindowControllerHost::savePosition() {
    GlimmetHostEnvironment& environment = controller_->environment();
    // Overwrites any saved place with the panel's current origin.
    GlimmetPositionStore(controller_->positionStoreId(), environment.defaults, environment.screens).save(frameOrigin());
}

bool GlimmetWindowControllerHost::placeIfOnscreen(DesktopPoint origin) {
    GlimmetHostEnvironment& environment = controller_->environment();
    const GlimmetContentView* view = controller_->glimmetContentView();
    // The on-screen test uses the view's restoration size, or the controller's fallback size when
    // there is no content view, scaled by the controller.
    const DesktopSize size =
        controller_->scaledSize(view ? view->restorationSize() : GlimmetWindowController::fallbackPreferredSize);
    // An origin that would put the creature off every screen is refused: nothing is saved and the
    // panel does not move.
    if (!GlimmetPositionStore::isOnscreen(origin, size, environment.screens)) return false;
    GlimmetPositionStore(controller_->positionStoreId(), environment.defaults, environment.screens).save(origin);
    // The frame is applied at the preferred size, which may differ from the size used for the
    // on-screen test.
    controller_->applyFrame(origin, controller_->preferredSize());
    return true;
}

bool GlimmetWindowControllerHost::isWindowPeekAttached() const { return controller_->isWindowPeekAttached(); }
void GlimmetWindowControllerHost::detachWindowPeek() { controller_->detachWindowPeek(); }
void GlimmetWindowControllerHost::syncViewFromBehavior() { controller_->syncViewFromBehavior(); }

void GlimmetPersistRosterRecorder::record(const std::string& speciesId, DesktopPoint origin) {
    GlimmetPersistStore store(defaults_);
    // The instance id comes from the species id alone, so recording the same species again upserts
    // the one entry rather than adding a second one.
    const GlimmetPersistInstance instance{speciesId, GlimmetPersistV2::instanceId(speciesId), origin.x, origin.y,
                                          false, std::nullopt, std::nullopt};
    // Loads the whole snapshot, merges in the instance and writes it back.
    store.save(GlimmetPersistV2::upsert(instance, store.load()));
}

void GlimmetPersistRosterRecorder::forget(const std::string& speciesId) {
    GlimmetPersistStore store(defaults_);
    const GlimmetPersistSnapshot current = store.load();
    const GlimmetPersistSnapshot next = GlimmetPersistV2::removing(GlimmetPersistV2::instanceId(speciesId), current);
    // A species with no saved entry leaves the snapshot unchanged, and then nothing is written.
    if (next != current) store.save(next);
}

}  // namespace glimmets

#include "Runtime/World/GlimmetCreatureStage.h"

#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

namespace glimmets {

// Gives the stage its shared helpers. The lookups fall back to the application's spawn and
// temporary-form methods only when no controller exists yet. The static helpers frame, sync and
// show panels in a fixed order.
GlimmetCreatureStage::ControllerPointer GlimmetCreatureStage::spawned(const std::string& id) {
    // An existing controller is returned even when it is put away.
    if (auto existing = controller(id)) return existing;
    return spawnAtOnce(id);
}

GlimmetCreatureStage::ControllerPointer GlimmetCreatureStage::gatedSpawned(const std::string& id) {
    if (auto existing = controller(id)) return existing;
    // Checked here first so that a refused species returns none before the spawn command runs,
    // since that command writes its own refusal line.
    if (!canSpawn(id)) return nullptr;
    return spawnAtOnce(id);
}

GlimmetCreatureStage::ControllerPointer GlimmetCreatureStage::temporaryForm(const std::string& id) {
    if (auto existing = controller(id)) return existing;
    return makeTemporaryForm(id);
}

void GlimmetCreatureStage::putAway(std::string_view id) {
    if (auto found = controller(id)) found->putAway();
}

DesktopSize GlimmetCreatureStage::designSizeOf(const GlimmetWindowController& controller, DesktopSize fallback) {
    const GlimmetContentView* view = controller.glimmetContentView();
    return view ? view->preferredSize() : fallback;
}

void GlimmetCreatureStage::present(GlimmetWindowController& controller, DesktopPoint origin, DesktopSize size) {
    // The panel is framed and synced before showing, so it first appears already at its place and
    // pose.
    controller.applyFrame(origin, size);
    controller.syncViewFromBehavior();
    controller.show();
}

void GlimmetCreatureStage::presentTwice(GlimmetWindowController& controller, DesktopPoint origin, DesktopSize size) {
    present(controller, origin, size);
    controller.applyFrame(origin, size);
    controller.syncViewFromBehavior();
}

void GlimmetCreatureStage::restorePresentation(GlimmetWindowController& controller) {
    if (controller.isInteractionPresentationSuppressed()) controller.restoreInteractionPresentation();
}

DesktopRect GlimmetCreatureStage::visibleFrameOf(const GlimmetWindowController& controller) {
    const GlimmetScreenSource& screens = controller.environment().screens;
    // A panel off every screen falls back to the main screen; with no screens at all the result is
    // a zero rect.
    std::optional<GlimmetScreen> screen = screens.screenOfFrame(controller.panelFrame());
    if (!screen) screen = screens.mainScreen();
    return screen ? screen->visibleFrame : DesktopRect{};
}

}  // namespace glimmets

/*
 * Adds a bobblehead's switches to the right-click menu and carries out their commands. Each item
 * is checked from the model's current value. When chosen, an item calls one of the toggle
 * functions with the controller it fires for. Every toggle goes through the shared `toggle`
 * helper, which flips the model's value, stores it in the standard preferences under the species'
 * key, applies it to the model and syncs the view. Turning typing off also takes the model off the
 * typing hub at once. A host whose behaviour is no bobblehead model gets no items and no change.
 */
#include "VodizadaBobbleheadMenu.h"

#include "BobbleheadTypingActivity.h"
#include "Characters/Bobbleheads/VodizadaBobbleheadModel.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "VodizadaBobbleheadPreferences.h"
#include "VodizadaBobbleheadSettingsCompanion.h"

#include <QMenu>

#include <functional>

namespace glimmets::VodizadaBobbleheadMenu {

namespace {

using Model = VodizadaBobbleheadModel;
using Keys = VodizadaBobbleheadPreferenceKeys;

// A null result means the host's behaviour is no bobblehead model; every caller here then returns
// without acting.
VodizadaBobbleheadModel* modelOf(GlimmetWindowController& controller) {
    return controller.behaviorAs<VodizadaBobbleheadModel>();
}

// Writes the flipped switch, hands it to the model and shows the result.
template <class Read, class Apply>
void toggle(GlimmetWindowController& controller, std::string_view suffix, Read read, Apply apply) {
    VodizadaBobbleheadModel* model = modelOf(controller);
    if (!model) return;
    // `read` and `apply` may be member-function pointers or lambdas, and std::invoke calls either
    // on the model. A switch that reads true is stored and applied as false.
    const bool value = !std::invoke(read, *model);
    // The value is stored before the model changes because the settings companion pushes the
    // stored values into the model on each frame. A value set on the model alone would be replaced
    // by the next push. For species id S and suffix "click-track" the key is
    // "glimmet.S.click-track".
    controller.environment().defaults.set(
        VodizadaBobbleheadPreferenceKeys::key(model->definition().speciesID, suffix), value);
    std::invoke(apply, *model, value);
    controller.syncViewFromBehavior();
}

// The hub the toy's settings companion registers it with.
BobbleheadTypingActivityHub& typingHubOf(GlimmetWindowController& controller) {
    // Uses the hub held by the host's settings companion, which is the hub the companion tracks
    // the model on. Without a companion it falls back to the application's hub, which is also the
    // companion's default.
    if (const auto* settings = controller.companion<VodizadaBobbleheadSettingsCompanion>()) {
        return settings->typingHub();
    }
    return BobbleheadTypingActivity::hub();
}

}  // namespace

void appendSection(QMenu& menu, GlimmetWindowController& controller) {
    const VodizadaBobbleheadModel* model = modelOf(controller);
    if (!model) return;
    // Each item's check mark is the model's value when the menu is built. The lambdas capture
    // nothing and act on the controller passed when the item fires.
    GlimmetContextMenu::addToggle(menu, QStringLiteral("Ambient bobble"), controller, model->isAmbientBobbleEnabled(),
                                  [](GlimmetWindowController& c, const QAction*) {
                                      toggleVodizadaBobbleheadAmbientFromContextMenu(c);
                                  });
    GlimmetContextMenu::addToggle(menu, QStringLiteral("Track mouse"), controller,
                                  model->isScreenPointerBobbleEnabled(), [](GlimmetWindowController& c, const QAction*) {
                                      toggleBobbleheadScreenPointerFromContextMenu(c);
                                  });
    GlimmetContextMenu::addToggle(menu, QStringLiteral("Click track"), controller, model->isClickTrackEnabled(),
                                  [](GlimmetWindowController& c, const QAction*) {
                                      toggleBobbleheadClickTrackFromContextMenu(c);
                                  });
    appendVodizadaReactivePreferencesIfNeeded(menu, controller);
}

void appendVodizadaReactivePreferencesIfNeeded(QMenu& menu, GlimmetWindowController& controller) {
    const VodizadaBobbleheadModel* model = modelOf(controller);
    if (!model) return;
    GlimmetContextMenu::addToggle(menu, QStringLiteral("React to Typing"), controller,
                                  model->isReactToTypingEnabled(), [](GlimmetWindowController& c, const QAction*) {
                                      toggleVodizadaReactToTypingFromContextMenu(c);
                                  });
    GlimmetContextMenu::addToggle(menu, QStringLiteral("React to Nearby Windows"), controller,
                                  model->isReactToNearbyWindowsEnabled(),
                                  [](GlimmetWindowController& c, const QAction*) {
                                      toggleVodizadaReactToNearbyWindowsFromContextMenu(c);
                                  });
    GlimmetContextMenu::addToggle(menu, QStringLiteral("Idle Surprise"), controller, model->isIdleSurpriseEnabled(),
                                  [](GlimmetWindowController& c, const QAction*) {
                                      toggleVodizadaIdleSurpriseFromContextMenu(c);
                                  });
}

void toggleVodizadaBobbleheadAmbientFromContextMenu(GlimmetWindowController& controller) {
    toggle(controller, Keys::ambientBobbleSuffix, &Model::isAmbientBobbleEnabled, &Model::setAmbientBobbleEnabled);
}

void toggleBobbleheadScreenPointerFromContextMenu(GlimmetWindowController& controller) {
    toggle(controller, Keys::screenPointerBobbleSuffix, &Model::isScreenPointerBobbleEnabled,
           &Model::setScreenPointerBobbleEnabled);
}

void toggleBobbleheadClickTrackFromContextMenu(GlimmetWindowController& controller) {
    toggle(controller, Keys::clickTrackSuffix, &Model::isClickTrackEnabled, &Model::setClickTrackEnabled);
}

void toggleVodizadaReactToTypingFromContextMenu(GlimmetWindowController& controller) {
    // Only switching off touches the hub here. Switching on is left to the companion's next push,
    // which tracks the model only while the panel is also visible.
    toggle(controller, Keys::reactToTypingSuffix, &Model::isReactToTypingEnabled, [&controller](Model& m, bool on) {
        m.setReactToTypingEnabled(on);
        if (!on) typingHubOf(controller).untrack(m);
    });
}

void toggleVodizadaReactToNearbyWindowsFromContextMenu(GlimmetWindowController& controller) {
    toggle(controller, Keys::reactToNearbyWindowsSuffix, &Model::isReactToNearbyWindowsEnabled,
           &Model::setReactToNearbyWindowsEnabled);
}

void toggleVodizadaIdleSurpriseFromContextMenu(GlimmetWindowController& controller) {
    toggle(controller, Keys::idleSurpriseSuffix, &Model::isIdleSurpriseEnabled, &Model::setIdleSurpriseEnabled);
}

void triggerVodizadaIdleSurpriseFromContextMenu(GlimmetWindowController& controller) {
    VodizadaBobbleheadModel* model = modelOf(controller);
    if (!model) return;
    // Writes true whatever is stored and enables the model before triggering, so the setting is on
    // afterwards instead of flipping as the toggles do.
    controller.environment().defaults.set(
        VodizadaBobbleheadPreferenceKeys::key(model->definition().speciesID,
                                              VodizadaBobbleheadPreferenceKeys::idleSurpriseSuffix),
        true);
    model->setIdleSurpriseEnabled(true);
    model->triggerIdleSurpriseNow();
}

}  // namespace glimmets::VodizadaBobbleheadMenu

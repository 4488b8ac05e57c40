#include "VodizadaBobbleheadMenu.h"

#include "BobbleheadTypingActivity.h"
#include "Characters/Bobbleheads/VodizadaBobbleheadModel.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "VodizadaBobbleheadPreferences.h"
#include "VodizadaBobbleheadSettingsCompanion.h"

#include <QMenu>

namespace glimmets::VodizadaBobbleheadMenu {

namespace {

VodizadaBobbleheadModel* modelOf(GlimmetWindowController& controller) {
    return controller.behaviorAs<VodizadaBobbleheadModel>();
}

// Writes the flipped switch, hands it to the model and shows the result.
template <class Read, class Apply>
void toggle(GlimmetWindowController& controller, std::string_view suffix, Read read, Apply apply) {
    VodizadaBobbleheadModel* model = modelOf(controller);
    if (!model) return;
    const bool value = !read(*model);
    controller.environment().defaults.set(
        VodizadaBobbleheadPreferenceKeys::key(model->definition().speciesID, suffix), value);
    apply(*model, value);
    controller.syncViewFromBehavior();
}

// The hub the toy's settings companion registers it with.
BobbleheadTypingActivityHub& typingHubOf(GlimmetWindowController& controller) {
    if (const auto* settings = controller.companion<VodizadaBobbleheadSettingsCompanion>()) {
        return settings->typingHub();
    }
    return BobbleheadTypingActivity::hub();
}

}  // namespace

void appendSection(QMenu& menu, GlimmetWindowController& controller) {
    const VodizadaBobbleheadModel* model = modelOf(controller);
    if (!model) return;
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
    toggle(
        controller, VodizadaBobbleheadPreferenceKeys::ambientBobbleSuffix,
        [](const VodizadaBobbleheadModel& m) { return m.isAmbientBobbleEnabled(); },
        [](VodizadaBobbleheadModel& m, bool on) { m.setAmbientBobbleEnabled(on); });
}

void toggleBobbleheadScreenPointerFromContextMenu(GlimmetWindowController& controller) {
    toggle(
        controller, VodizadaBobbleheadPreferenceKeys::screenPointerBobbleSuffix,
        [](const VodizadaBobbleheadModel& m) { return m.isScreenPointerBobbleEnabled(); },
        [](VodizadaBobbleheadModel& m, bool on) { m.setScreenPointerBobbleEnabled(on); });
}

void toggleBobbleheadClickTrackFromContextMenu(GlimmetWindowController& controller) {
    toggle(
        controller, VodizadaBobbleheadPreferenceKeys::clickTrackSuffix,
        [](const VodizadaBobbleheadModel& m) { return m.isClickTrackEnabled(); },
        [](VodizadaBobbleheadModel& m, bool on) { m.setClickTrackEnabled(on); });
}

void toggleVodizadaReactToTypingFromContextMenu(GlimmetWindowController& controller) {
    toggle(
        controller, VodizadaBobbleheadPreferenceKeys::reactToTypingSuffix,
        [](const VodizadaBobbleheadModel& m) { return m.isReactToTypingEnabled(); },
        [&controller](VodizadaBobbleheadModel& m, bool on) {
            m.setReactToTypingEnabled(on);
            if (!on) typingHubOf(controller).untrack(m);
        });
}

void toggleVodizadaReactToNearbyWindowsFromContextMenu(GlimmetWindowController& controller) {
    toggle(
        controller, VodizadaBobbleheadPreferenceKeys::reactToNearbyWindowsSuffix,
        [](const VodizadaBobbleheadModel& m) { return m.isReactToNearbyWindowsEnabled(); },
        [](VodizadaBobbleheadModel& m, bool on) { m.setReactToNearbyWindowsEnabled(on); });
}

void toggleVodizadaIdleSurpriseFromContextMenu(GlimmetWindowController& controller) {
    toggle(
        controller, VodizadaBobbleheadPreferenceKeys::idleSurpriseSuffix,
        [](const VodizadaBobbleheadModel& m) { return m.isIdleSurpriseEnabled(); },
        [](VodizadaBobbleheadModel& m, bool on) { m.setIdleSurpriseEnabled(on); });
}

void triggerVodizadaIdleSurpriseFromContextMenu(GlimmetWindowController& controller) {
    VodizadaBobbleheadModel* model = modelOf(controller);
    if (!model) return;
    controller.environment().defaults.set(
        VodizadaBobbleheadPreferenceKeys::key(model->definition().speciesID,
                                              VodizadaBobbleheadPreferenceKeys::idleSurpriseSuffix),
        true);
    model->setIdleSurpriseEnabled(true);
    model->triggerIdleSurpriseNow();
}

}  // namespace glimmets::VodizadaBobbleheadMenu

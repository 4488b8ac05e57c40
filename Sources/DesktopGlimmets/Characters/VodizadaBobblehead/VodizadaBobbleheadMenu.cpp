#include "VodizadaBobbleheadMenu.h"

#include "Characters/Bobbleheads/VodizadaBobbleheadModel.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "VodizadaBobbleheadPreferences.h"

#include <QMenu>

namespace glimmets::VodizadaBobbleheadMenu {

namespace {

VodizadaBobbleheadModel* modelOf(GlimmetWindowController& controller) {
    return dynamic_cast<VodizadaBobbleheadModel*>(&controller.behavior());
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

}  // namespace glimmets::VodizadaBobbleheadMenu

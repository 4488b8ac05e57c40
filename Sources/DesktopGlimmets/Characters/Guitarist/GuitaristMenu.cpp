/*
 * Adds the Guitarist's Headbang toggle to the context menu and carries out its command. Both find
 * the model by a dynamic cast of the controller's behavior, and do nothing model-specific when the
 * cast fails. Toggling stops any performance that is preparing or active, flips headbang, syncs
 * the view, then opens or closes the intensity popover to match.
 */
#include "Characters/Guitarist/GuitaristMenu.h"

#include "Characters/Guitarist/GuitaristModel.h"
#include "Characters/Guitarist/GuitaristView.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QAction>
#include <QMenu>

namespace glimmets::GuitaristMenu {

namespace {

GuitaristModel* guitaristModel(GlimmetWindowController& controller) {
    // Null when the controller's behavior is not a Guitarist model.
    return dynamic_cast<GuitaristModel*>(&controller.behavior());
}

}  // namespace

// The shared menu has already put the photo-mode items and "Pose inspect" first.
void append(QMenu& menu, GlimmetWindowController& controller) {
    const GuitaristModel* model = guitaristModel(controller);
    // With no model the item shows unticked.
    GlimmetContextMenu::addToggle(menu, QStringLiteral("Headbang"), controller, model && model->isHeadbangEnabled(),
                                  [](GlimmetWindowController& c, const QAction*) { requestToggleHeadbang(c); });
}

void requestToggleHeadbang(GlimmetWindowController& controller) {
    GuitaristModel* model = guitaristModel(controller);
    if (!model) return;
    // The performance is stopped before headbang changes.
    if (model->isVisualPerformancePreparingOrActive()) model->stopVisualPerformance();
    model->toggleHeadbangEnabled();
    // The view is synced before the popover is shown or closed, so it reflects the new headbang
    // state.
    controller.syncViewFromBehavior();
    auto* view = dynamic_cast<GuitaristView*>(controller.contentView());
    if (!view) return;
    if (model->isHeadbangEnabled()) {
        view->showIntensityPopover();
    } else {
        view->closeIntensityPopover();
    }
}

}  // namespace glimmets::GuitaristMenu

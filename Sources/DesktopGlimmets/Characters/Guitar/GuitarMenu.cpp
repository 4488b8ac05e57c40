/*
 * Fills the Guitar's context menu and carries out its commands on the window controller. append
 * reads the view's scale and the model's performance state to decide which size is ticked and
 * whether Start or Stop is enabled. Each command is a lambda that calls one of the request
 * functions. Those functions look up the view or model afresh through the controller. They do
 * nothing when the controller holds something other than a Guitar. After a model change they
 * resync the view from the model.
 */
#include "Characters/Guitar/GuitarMenu.h"

#include "Characters/Guitar/GuitarModel.h"
#include "Characters/Guitar/GuitarView.h"
#include "Foundation/GlimmetMonotonicClock.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QAction>
#include <QMenu>

namespace glimmets::GuitarMenu {

namespace {

// Added to the monotonic clock's now to give the time the performance begins.
constexpr double countdownSeconds = 3;

GuitarModel* guitarModel(GlimmetWindowController& controller) {
    return dynamic_cast<GuitarModel*>(&controller.behavior());
}

}  // namespace

void append(QMenu& menu, GlimmetWindowController& controller) {
    const auto* view = dynamic_cast<const GuitarView*>(controller.contentView());
    // Any scale of 1.5 or more ticks 2×, the same threshold used when reading the stored
    // preference; with no Guitar view, 1× is ticked.
    const bool large = view && view->localPixelScale() >= 1.5;
    QAction* one = GlimmetContextMenu::addCommand(menu, QStringLiteral("1\u00d7"), controller,
                                                  [](GlimmetWindowController& c, const QAction*) { requestLocalScale(c, 1); });
    one->setCheckable(true);
    one->setChecked(!large);
    QAction* two = GlimmetContextMenu::addCommand(menu, QStringLiteral("2\u00d7"), controller,
                                                  [](GlimmetWindowController& c, const QAction*) { requestLocalScale(c, 2); });
    two->setCheckable(true);
    two->setChecked(large);
    menu.addSeparator();
    const GuitarModel* model = guitarModel(controller);
    const bool performing = model && model->isVisualPerformancePreparingOrActive();
    GlimmetContextMenu::addCommand(menu, QStringLiteral("Start"), controller,
                                   [](GlimmetWindowController& c, const QAction*) { requestStartPerformance(c); })
        ->setEnabled(!performing);
    GlimmetContextMenu::addCommand(menu, QStringLiteral("Stop"), controller,
                                   [](GlimmetWindowController& c, const QAction*) { requestStopPerformance(c); })
        ->setEnabled(performing);
    menu.addSeparator();
}

void requestLocalScale(GlimmetWindowController& controller, double scale) {
    if (auto* view = dynamic_cast<GuitarView*>(controller.contentView())) view->chooseLocalPixelScale(scale);
}

void requestStartPerformance(GlimmetWindowController& controller) {
    GuitarModel* model = guitarModel(controller);
    if (!model) return;
    model->beginVisualPerformance(GlimmetMonotonicClock::now() + countdownSeconds);
    controller.syncViewFromBehavior();
}

void requestStopPerformance(GlimmetWindowController& controller) {
    GuitarModel* model = guitarModel(controller);
    if (!model) return;
    model->stopVisualPerformance();
    controller.syncViewFromBehavior();
}

}  // namespace glimmets::GuitarMenu

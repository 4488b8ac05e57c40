/*
 * Adds the sandwiches' own commands to a creature's context menu, picking them by the kind of
 * content view the window controller holds. Each command's handler is given only the controller,
 * so it finds the view again when triggered. Each command's enabled state is computed once, while
 * the menu is built, and is not refreshed while the menu is open. canSeparate gates "Separate" on
 * the combined model's current state.
 */
#include "Characters/PeanutButterJelly/PeanutButterJellyContextMenu.h"

#include "Characters/PeanutButterJelly/PeanutButterJellyIdentity.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyViews.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QAction>
#include <QMenu>

namespace glimmets::PeanutButterJellyContextMenu {

namespace {

// Builds the QString from the view's pointer and explicit length as UTF-8, so the string_view need
// not be null-terminated.
QString text(std::string_view value) { return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())); }

}  // namespace

bool canSeparate(const GlimmetWindowController& controller) {
    const auto* model = dynamic_cast<const PeanutButterJellyCombinedModel*>(&controller.behavior());
    if (!model) return false;
    using State = PeanutButterJellyCombinedState;
    return model->state() == State::idle || model->state() == State::waddling || model->state() == State::clickJiggle;
}

void appendStandaloneItems(QMenu& menu, GlimmetWindowController& controller) {
    auto* view = dynamic_cast<PeanutButterJellyStandaloneView*>(controller.glimmetContentView());
    if (!view) return;
    QAction* combine = GlimmetContextMenu::addCommand(
        menu, text(PeanutButterJellyIdentity::combineContextMenuTitle), controller,
        [](GlimmetWindowController& c, const QAction*) {
            // The view is cast again at trigger time; if the controller's content view is no
            // longer a standalone sandwich, the command does nothing.
            if (auto* v = dynamic_cast<PeanutButterJellyStandaloneView*>(c.glimmetContentView())) v->combineFromContextMenu();
        });
    combine->setEnabled(view->canCombine());
}

void appendCombinedItems(QMenu& menu, GlimmetWindowController& controller) {
    if (!dynamic_cast<PeanutButterJellyCombinedView*>(controller.glimmetContentView())) return;
    QAction* separate = GlimmetContextMenu::addCommand(
        menu, text(PeanutButterJellyIdentity::separateContextMenuTitle), controller,
        [](GlimmetWindowController& c, const QAction*) {
            if (auto* v = dynamic_cast<PeanutButterJellyCombinedView*>(c.glimmetContentView())) v->separateFromContextMenu();
        });
    separate->setEnabled(canSeparate(controller));
}

}  // namespace glimmets::PeanutButterJellyContextMenu

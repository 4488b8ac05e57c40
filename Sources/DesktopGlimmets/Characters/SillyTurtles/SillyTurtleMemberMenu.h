#pragma once

#include "LibraryMailAndMechanicFamily.h"
#include "SillyTurtleContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <initializer_list>
#include <optional>
#include <span>

namespace glimmets::SillyTurtleContextMenu {

// One titled submenu of a member's actions.
template <class Action>
struct ActionRoster {
    QString title;
    std::span<const Action> actions;
};

// A member's action submenus, in order, on `menu`; their items are enabled while its model may begin an
// action and hand themselves to the view's manualActionFromContextMenu. The member's view, or none when
// the host shows another (then nothing is added).
template <class View, class Model, class Action>
View* appendActionSubmenus(QMenu& menu, GlimmetWindowController& controller,
                           std::initializer_list<ActionRoster<Action>> rosters) {
    auto* view = dynamic_cast<View*>(controller.glimmetContentView());
    if (!view) return nullptr;
    const auto* model = dynamic_cast<const Model*>(&controller.behavior());
    const bool enabled = model && model->canBeginAction() && mayStartAction(controller);
    const Handler act = [view](const QAction* item) { view->manualActionFromContextMenu(item); };
    for (const ActionRoster<Action>& roster : rosters) {
        QMenu* submenu = addSubmenu(menu, roster.title);
        for (Action action : roster.actions) {
            addItem(*submenu, text(menuTitle(action)), text(rawValue(action)), enabled, view, act);
        }
    }
    return view;
}

// "Objects" ▸: an item for each catalogue prop, carrying its raw number and enabled while it can be
// dropped now, then the shared object items.
template <class View, class Prop, std::size_t N>
void appendPropsSubmenu(QMenu& menu, GlimmetWindowController& controller, View* view,
                        const std::array<Prop, N>& props, void (View::*drop)(const QAction*)) {
    QMenu* objects = addSubmenu(menu, QStringLiteral("Objects"));
    const Handler handler = [view, drop](const QAction* item) { (view->*drop)(item); };
    for (Prop prop : props) {
        const bool placeable = LibraryMailAndMechanicFamily::canDropFromMenu(prop, controller);
        addItem(*objects, text(menuTitle(prop)), static_cast<int>(prop), placeable, view, handler);
    }
    appendObjectManagementItems(*objects, controller);
}

// The user's drop of the prop a chosen item names; any other payload does nothing.
template <class Prop>
void dropChosenProp(const QAction* sender, GlimmetWindowController* host, std::optional<Prop> (*fromRawValue)(int)) {
    const std::optional<int> raw = chosenPropRawValue(sender);
    const std::optional<Prop> prop = raw ? fromRawValue(*raw) : std::nullopt;
    if (prop) LibraryMailAndMechanicFamily::dropFromMenu(*prop, host);
}

}  // namespace glimmets::SillyTurtleContextMenu

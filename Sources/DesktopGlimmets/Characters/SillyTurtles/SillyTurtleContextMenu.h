#pragma once

#include "Characters/SillyTurtles/SillyTurtleActionRow.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace glimmets {

class GlimmetBehavior;
class GlimmetWindowController;
class GlimmetWorldObjectCoordinator;
enum class GlimmetWorldObjectKind : std::uint8_t;

// What the turtles' context menus share: the gates their items and handlers check, and items that
// carry their payload as the represented value and call back into the view while it still exists.
namespace SillyTurtleContextMenu {

using Handler = std::function<void(const QAction* sender)>;

// Neither held by a magnet nor dragged by the user.
bool isFree(const GlimmetWindowController& controller);
// Free and not paused by photo mode: the gate for starting an action.
bool mayStartAction(const GlimmetWindowController& controller);
// The roster's world-object coordinator when it is the application's; none in a bare roster.
GlimmetWorldObjectCoordinator* sharedCoordinator();

QString text(std::string_view text);

// An item that hands itself to `handler` when chosen, as long as `receiver` is alive.
QAction* addItem(QMenu& menu, const QString& title, const QVariant& payload, bool enabled, QObject* receiver,
                 Handler handler);
// A submenu titled as its parent item, appended to `menu`.
QMenu* addSubmenu(QMenu& menu, const QString& title);

// A submenu of a roster's actions in roster order: each item shows the action's menu title and carries
// its raw value.
template <class Action, std::size_t N>
QMenu* addActionSubmenu(QMenu& menu, const QString& title, const std::array<Action, N>& roster, bool enabled,
                        QObject* receiver, const Handler& handler) {
    QMenu* submenu = addSubmenu(menu, title);
    for (Action action : roster) addItem(*submenu, text(menuTitle(action)), text(rawValue(action)), enabled, receiver, handler);
    return submenu;
}

// The action a chosen item names by its raw value; none for any other payload.
template <class Action>
std::optional<Action> chosenAction(const QAction* sender) {
    if (!sender || sender->data().typeId() != QMetaType::QString) return std::nullopt;
    return actionFromRawValue<Action>(sender->data().toString().toStdString());
}

// Runs `start` on the host's model when the host may start an action, re-syncing the view when it did.
void startOnModel(GlimmetWindowController* host, const std::function<bool(GlimmetBehavior&)>& start);

// Starts the action a chosen item names on a host whose model is a `Model`; a wrong payload, a host that
// may not act, another model or a refused start changes nothing.
template <class Model, class Action>
void startChosenAction(GlimmetWindowController* host, const QAction* sender) {
    const std::optional<Action> action = chosenAction<Action>(sender);
    if (!action) return;
    startOnModel(host, [&](GlimmetBehavior& behavior) {
        auto* model = dynamic_cast<Model*>(&behavior);
        return model && model->startAction(*action);
    });
}

// The integer a chosen prop item carries; none for any other payload.
std::optional<int> chosenPropRawValue(const QAction* sender);

// The shared object items at the end of a member's "Objects" submenu.
void appendObjectManagementItems(QMenu& objects, GlimmetWindowController& controller);

// A one-item "Objects" ▸: the titled drop of a world object of `kind`, enabled while a free creature may
// place one, then the shared object items.
void appendDropSubmenu(QMenu& menu, GlimmetWindowController& controller, GlimmetWorldObjectKind kind,
                       const QString& title, QObject* receiver, Handler drop);
// The user's drop of a world object of `kind` ahead of the host, out of the removal mode; nothing without
// a host or the roster's placing.
void dropWorldObject(GlimmetWorldObjectKind kind, GlimmetWindowController* host);

}  // namespace SillyTurtleContextMenu

}  // namespace glimmets

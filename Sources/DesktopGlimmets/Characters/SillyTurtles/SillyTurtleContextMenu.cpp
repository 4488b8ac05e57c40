/*
 * Implements the helpers shared by the turtles' context menus. These cover the gates for acting,
 * menu items and submenus, payload reading, and world-object drops. Each item carries its payload
 * in its `QAction` data and calls its handler only while its receiver still exists, which a
 * `QPointer` tracks. Photo mode blocks starting actions but not the free check used for drops.
 */
#include "SillyTurtleContextMenu.h"

#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacing.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <QAction>

namespace glimmets::SillyTurtleContextMenu {

bool isFree(const GlimmetWindowController& controller) {
    return !controller.isHeldByAnotherCreature() && !controller.isUserDragging();
}

bool mayStartAction(const GlimmetWindowController& controller) { return isFree(controller) && !controller.isPhotoPaused(); }

void startOnModel(GlimmetWindowController* host, const std::function<bool(GlimmetBehavior&)>& start) {
    if (!host || !mayStartAction(*host)) return;
    // The view is re-synced only when the start succeeds.
    if (start(host->behavior())) host->syncViewFromBehavior();
}

GlimmetWorldObjectCoordinator* sharedCoordinator() {
    // Null when the roster's coordinator is not a `GlimmetWorldObjectCoordinator`.
    return dynamic_cast<GlimmetWorldObjectCoordinator*>(GlimmetRoster::shared().worldObjectCoordinator());
}

// The explicit length means a `string_view` without a terminating null converts correctly.
QString text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QAction* addItem(QMenu& menu, const QString& title, const QVariant& payload, bool enabled, QObject* receiver,
                 Handler handler) {
    QAction* item = menu.addAction(title);
    item->setData(payload);
    item->setEnabled(enabled);
    // A destroyed receiver nulls the pointer so a late trigger does nothing; a null receiver means
    // the handler never runs.
    QPointer<QObject> alive(receiver);
    // With the item as context object, the connection ends when the item is destroyed.
    QObject::connect(item, &QAction::triggered, item, [alive, item, handler = std::move(handler)] {
        if (alive && handler) handler(item);
    });
    return item;
}

QMenu* addSubmenu(QMenu& menu, const QString& title) {
    // Parented to `menu`, so it is deleted with it.
    auto* submenu = new QMenu(title, &menu);
    menu.addMenu(submenu);
    return submenu;
}

std::optional<int> chosenPropRawValue(const QAction* sender) {
    // Only an `Int` payload counts; the string payloads of action items give none.
    if (!sender || sender->data().typeId() != QMetaType::Int) return std::nullopt;
    return sender->data().toInt();
}

void appendObjectManagementItems(QMenu& objects, GlimmetWindowController& controller) {
    GlimmetContextMenu::appendWorldObjectManagementItems(objects, controller);
}

void appendDropSubmenu(QMenu& menu, GlimmetWindowController& controller, GlimmetWorldObjectKind kind,
                       const QString& title, QObject* receiver, Handler drop) {
    QMenu* objects = addSubmenu(menu, QStringLiteral("Objects"));
    GlimmetWorldObjectPlacing* placing = GlimmetRoster::shared().worldObjectCoordinator();
    // The item stays visible but disabled while the creature is held, dragged, or placing is
    // missing or refused.
    const bool placeable = isFree(controller) && placing && placing->canPlace(kind, controller, true);
    addItem(*objects, title, QVariant(), placeable, receiver, std::move(drop));
    appendObjectManagementItems(*objects, controller);
}

void dropWorldObject(GlimmetWorldObjectKind kind, GlimmetWindowController* host) {
    GlimmetWorldObjectPlacing* placing = GlimmetRoster::shared().worldObjectCoordinator();
    if (!host || !placing) return;
    // Removal mode is ended before the object is placed.
    placing->host().endRemovalMode();
    placing->place(kind, *host, GlimmetWorldObjectOrigin::user, std::nullopt);
}

}  // namespace glimmets::SillyTurtleContextMenu

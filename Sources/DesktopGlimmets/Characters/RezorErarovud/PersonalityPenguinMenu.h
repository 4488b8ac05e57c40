#pragma once

#include "RezorErarovudObjectMenu.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QAction>
#include <QMenu>
#include <QString>

#include <span>

namespace glimmets {

// The pose items of a personality penguin's menu: each enabled while the creature is of the species,
// free (neither held by a magnet nor dragged) and its model may begin the pose; choosing one starts the
// pose on a free creature and shows it at once. Main thread only.
namespace PersonalityPenguinMenu {

template <class Model>
struct PoseItem {
    const char* title;
    bool (Model::*enabled)() const;
    bool (Model::*start)();
};

// The controller's model when it is `Model` and free; none otherwise.
template <class Model>
Model* freeModel(GlimmetWindowController& controller) {
    if (controller.isHeldByAnotherCreature() || controller.isUserDragging()) return nullptr;
    return dynamic_cast<Model*>(&controller.behavior());
}

template <class Model>
void request(GlimmetWindowController& controller, bool (Model::*start)()) {
    Model* model = freeModel<Model>(controller);
    if (model && (model->*start)()) controller.syncViewFromBehavior();
}

template <class Model>
void appendPoseItems(QMenu& menu, GlimmetWindowController& controller, std::span<const PoseItem<Model>> items) {
    const Model* model = freeModel<Model>(controller);
    for (const PoseItem<Model>& item : items) {
        const auto start = item.start;
        GlimmetContextMenu::addCommand(menu, QString::fromUtf8(item.title), controller,
                                       [start](GlimmetWindowController& c, const QAction*) { request<Model>(c, start); })
            ->setEnabled(model && (model->*item.enabled)());
    }
}

// The pose items, then the window-peek attach submenu and the pack's "Objects" submenu.
template <class Model>
void appendPoseItemsAndSubmenus(QMenu& menu, GlimmetWindowController& controller,
                                std::span<const PoseItem<Model>> items) {
    appendPoseItems<Model>(menu, controller, items);
    GlimmetContextMenu::appendWindowPeekAttachMenuIfNeeded(menu, controller);
    RezorErarovudObjectMenu::appendRezorErarovudObjectsMenu(menu, controller);
}

// "Joyride", enabled as given; chosen, it runs `request`.
inline void appendJoyrideItem(QMenu& menu, GlimmetWindowController& controller, bool enabled,
                              void (*request)(GlimmetWindowController&)) {
    GlimmetContextMenu::addCommand(menu, QStringLiteral("Joyride"), controller,
                                   [request](GlimmetWindowController& c, const QAction*) { request(c); })
        ->setEnabled(enabled);
}

}  // namespace PersonalityPenguinMenu

}  // namespace glimmets

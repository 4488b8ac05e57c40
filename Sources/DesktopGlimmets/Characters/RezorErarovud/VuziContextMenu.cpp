#include "VuziContextMenu.h"

#include "PenguinJoyrideRequest.h"
#include "RezorErarovudObjectMenu.h"
#include "Characters/RezorErarovud/VuziModel.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QAction>
#include <QMenu>

namespace glimmets::VuziContextMenu {

namespace {

// The controller's model when it is Vuzi and free; none otherwise.
VuziModel* freeVuzi(GlimmetWindowController& controller) {
    if (controller.isHeldByAnotherCreature() || controller.isUserDragging()) return nullptr;
    return dynamic_cast<VuziModel*>(&controller.behavior());
}

void request(GlimmetWindowController& controller, bool (VuziModel::*start)()) {
    VuziModel* model = freeVuzi(controller);
    if (model && (model->*start)()) controller.syncViewFromBehavior();
}

}  // namespace

void requestVuziJoyrideFromContextMenu(GlimmetWindowController& controller) {
    PenguinJoyrideRequest::requestVuziJoyride(controller, PenguinJoyrideRequest::vuziRosterRide());
}

void requestVuziGripFromContextMenu(GlimmetWindowController& controller) { request(controller, &VuziModel::startGrip); }
void requestVuziSkipFromContextMenu(GlimmetWindowController& controller) { request(controller, &VuziModel::startSkip); }
void requestVuziSaluteFromContextMenu(GlimmetWindowController& controller) {
    request(controller, &VuziModel::startSalute);
}

void presentVuziMenu(QMenu& menu, GlimmetWindowController& controller) {
    GlimmetContextMenu::appendWindowPeekAttachMenuIfNeeded(menu, controller);
    GlimmetContextMenu::addCommand(menu, QStringLiteral("Joyride"), controller,
                                   [](GlimmetWindowController& c, const QAction*) { requestVuziJoyrideFromContextMenu(c); })
        ->setEnabled(PenguinJoyrideRequest::canRequestVuziJoyride(controller));
    const VuziModel* model = freeVuzi(controller);
    using Request = void (*)(GlimmetWindowController&);
    struct Item {
        const char* title;
        bool (VuziModel::*enabled)() const;
        Request command;
    };
    const Item items[] = {{"Grip", &VuziModel::canBeginGrip, &requestVuziGripFromContextMenu},
                          {"Skip", &VuziModel::canBeginSkip, &requestVuziSkipFromContextMenu},
                          {"Salute", &VuziModel::canBeginSalute, &requestVuziSaluteFromContextMenu}};
    for (const Item& item : items) {
        const Request command = item.command;
        GlimmetContextMenu::addCommand(menu, QString::fromUtf8(item.title), controller,
                                       [command](GlimmetWindowController& c, const QAction*) { command(c); })
            ->setEnabled(model && (model->*item.enabled)());
    }
    RezorErarovudObjectMenu::appendRezorErarovudObjectsMenu(menu, controller);
}

}  // namespace glimmets::VuziContextMenu

/*
 * Builds Vuzi's right-click menu and runs its commands. "Joyride" goes through
 * PenguinJoyrideRequest with the roster's callback. The three pose items come from one table
 * pairing each label with the model's can-begin check and start method. Each pose command passes
 * its start method to PersonalityPenguinMenu::request.
 */
#include "VuziContextMenu.h"

#include "PenguinJoyrideRequest.h"
#include "PersonalityPenguinMenu.h"
#include "RezorErarovudObjectMenu.h"
#include "Characters/RezorErarovud/VuziModel.h"

namespace glimmets::VuziContextMenu {

namespace {

using Item = PersonalityPenguinMenu::PoseItem<VuziModel>;
// The table's order is the menu's order; each entry's check enables the item and its start method
// runs when it is chosen.
constexpr Item items[] = {
    {"Grip", &VuziModel::canBeginGrip, &VuziModel::startGrip},
    {"Skip", &VuziModel::canBeginSkip, &VuziModel::startSkip},
    {"Salute", &VuziModel::canBeginSalute, &VuziModel::startSalute},
};

}  // namespace

void requestVuziJoyrideFromContextMenu(GlimmetWindowController& controller) {
    // The enable check for this item is made separately, when the menu is built, by
    // canRequestVuziJoyride.
    PenguinJoyrideRequest::requestVuziJoyride(controller, PenguinJoyrideRequest::vuziRosterRide());
}

void requestVuziGripFromContextMenu(GlimmetWindowController& controller) {
    PersonalityPenguinMenu::request<VuziModel>(controller, &VuziModel::startGrip);
}

void requestVuziSkipFromContextMenu(GlimmetWindowController& controller) {
    PersonalityPenguinMenu::request<VuziModel>(controller, &VuziModel::startSkip);
}

void requestVuziSaluteFromContextMenu(GlimmetWindowController& controller) {
    PersonalityPenguinMenu::request<VuziModel>(controller, &VuziModel::startSalute);
}

void presentVuziMenu(QMenu& menu, GlimmetWindowController& controller) {
    GlimmetContextMenu::appendWindowPeekAttachMenuIfNeeded(menu, controller);
    PersonalityPenguinMenu::appendJoyrideItem(menu, controller,
                                              PenguinJoyrideRequest::canRequestVuziJoyride(controller),
                                              &requestVuziJoyrideFromContextMenu);
    PersonalityPenguinMenu::appendPoseItems<VuziModel>(menu, controller, items);
    RezorErarovudObjectMenu::appendRezorErarovudObjectsMenu(menu, controller);
}

}  // namespace glimmets::VuziContextMenu

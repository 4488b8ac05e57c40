#include "ZevirizContextMenu.h"

#include "PenguinJoyrideRequest.h"
#include "PersonalityPenguinMenu.h"
#include "Characters/RezorErarovud/ZevirizModel.h"

namespace glimmets::ZevirizContextMenu {

namespace {

using Item = PersonalityPenguinMenu::PoseItem<ZevirizModel>;
constexpr Item items[] = {
    {"Takeoff", &ZevirizModel::canBeginTakeoff, &ZevirizModel::startTakeoff},
    {"Dreamy", &ZevirizModel::canBeginDreamy, &ZevirizModel::startDreamy},
    {"Salute", &ZevirizModel::canBeginSalute, &ZevirizModel::startSalute},
};

}  // namespace

void requestZevirizJoyrideFromContextMenu(GlimmetWindowController& controller) {
    PenguinJoyrideRequest::requestZevirizJoyride(controller, PenguinJoyrideRequest::zevirizRosterRide());
}

void requestZevirizTakeoffFromContextMenu(GlimmetWindowController& controller) {
    PersonalityPenguinMenu::request<ZevirizModel>(controller, &ZevirizModel::startTakeoff);
}

void requestZevirizDreamyFromContextMenu(GlimmetWindowController& controller) {
    PersonalityPenguinMenu::request<ZevirizModel>(controller, &ZevirizModel::startDreamy);
}

void requestZevirizSaluteFromContextMenu(GlimmetWindowController& controller) {
    PersonalityPenguinMenu::request<ZevirizModel>(controller, &ZevirizModel::startSalute);
}

void presentZevirizMenu(QMenu& menu, GlimmetWindowController& controller) {
    PersonalityPenguinMenu::appendJoyrideItem(menu, controller, PenguinJoyrideRequest::canRequestZevirizJoyride(controller),
                                              &requestZevirizJoyrideFromContextMenu);
    PersonalityPenguinMenu::appendPoseItemsAndSubmenus<ZevirizModel>(menu, controller, items);
}

}  // namespace glimmets::ZevirizContextMenu

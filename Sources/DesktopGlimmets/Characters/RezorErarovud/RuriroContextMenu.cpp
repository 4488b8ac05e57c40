/*
 * Builds Ruriro's menu from two pose items that share one enabling check, and forwards each menu
 * command to the shared penguin menu code with the matching start method.
 */
#include "RuriroContextMenu.h"

#include "PersonalityPenguinMenu.h"
#include "Characters/RezorErarovud/RuriroModel.h"

namespace glimmets::RuriroContextMenu {

namespace {

using Item = PersonalityPenguinMenu::PoseItem<RuriroModel>;
// Both items use the same check, so they are enabled or disabled together.
constexpr Item items[] = {
    {"Belly Slide", &RuriroModel::canBeginPersonalityClip, &RuriroModel::startSlide},
    {"Startle", &RuriroModel::canBeginPersonalityClip, &RuriroModel::startStartle},
};

}  // namespace

void requestRuriroSlideFromContextMenu(GlimmetWindowController& controller) {
    PersonalityPenguinMenu::request<RuriroModel>(controller, &RuriroModel::startSlide);
}

void requestRuriroStartleFromContextMenu(GlimmetWindowController& controller) {
    PersonalityPenguinMenu::request<RuriroModel>(controller, &RuriroModel::startStartle);
}

void presentRuriroMenu(QMenu& menu, GlimmetWindowController& controller) {
    PersonalityPenguinMenu::appendPoseItemsAndSubmenus<RuriroModel>(menu, controller, items);
}

}  // namespace glimmets::RuriroContextMenu

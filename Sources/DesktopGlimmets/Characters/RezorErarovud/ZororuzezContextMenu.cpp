/*
 * Zororuzez's menu work is done by the shared penguin menu helpers over ZororuzezModel. The items
 * table feeds the menu builder, and the two request functions start a pose directly through the
 * same helper.
 */
#include "ZororuzezContextMenu.h"

#include "PersonalityPenguinMenu.h"
#include "Characters/RezorErarovud/ZororuzezModel.h"

namespace glimmets::ZororuzezContextMenu {

namespace {

using Item = PersonalityPenguinMenu::PoseItem<ZororuzezModel>;
// Both pose items use canBeginPersonalityClip as their gate and name the model method that starts
// the pose, so the enabled state and the command come from the same model.
constexpr Item items[] = {
    {"Nudge Shades", &ZororuzezModel::canBeginPersonalityClip, &ZororuzezModel::startNudge},
    {"Side-eye", &ZororuzezModel::canBeginPersonalityClip, &ZororuzezModel::startSideEye},
};

}  // namespace

void requestZororuzezNudgeFromContextMenu(GlimmetWindowController& controller) {
    PersonalityPenguinMenu::request<ZororuzezModel>(controller, &ZororuzezModel::startNudge);
}

void requestZororuzezSideEyeFromContextMenu(GlimmetWindowController& controller) {
    PersonalityPenguinMenu::request<ZororuzezModel>(controller, &ZororuzezModel::startSideEye);
}

void presentZororuzezMenu(QMenu& menu, GlimmetWindowController& controller) {
    PersonalityPenguinMenu::appendPoseItemsAndSubmenus<ZororuzezModel>(menu, controller, items);
}

}  // namespace glimmets::ZororuzezContextMenu

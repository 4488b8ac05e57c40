#include "RuriroContextMenu.h"

#include "PersonalityPenguinMenu.h"
#include "RezorErarovudObjectMenu.h"
#include "Characters/RezorErarovud/RuriroModel.h"

namespace glimmets::RuriroContextMenu {

namespace {

using Item = PersonalityPenguinMenu::PoseItem<RuriroModel>;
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
    PersonalityPenguinMenu::appendPoseItems<RuriroModel>(menu, controller, items);
    GlimmetContextMenu::appendWindowPeekAttachMenuIfNeeded(menu, controller);
    RezorErarovudObjectMenu::appendRezorErarovudObjectsMenu(menu, controller);
}

}  // namespace glimmets::RuriroContextMenu

/*
 * Defines Doredu's look table and his context menu. The look takes its action stems from
 * actionAssetStems and reaches his model through ownSillyTurtleModel, so it needs no hand-written
 * reader like Didida's. The menu commands pass straight to shared helpers: startChosenAction
 * starts the chosen action, and dropChosenProp drops the chosen mail prop, decoded with
 * DoreduMailProps::fromRawValue.
 */
#include "DoreduView.h"

#include "Characters/SillyTurtles/DoreduModel.h"
#include "SillyTurtleMemberMenu.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

namespace glimmets {

namespace SillyTurtleLooks {

const SillyTurtleLook& doredu() {
    using namespace SillyTurtleShapes;
    using A = DoreduAction;
    // Built once on the first call and returned by reference to every caller.
    static const SillyTurtleLook look{
        .viewName = "DoreduView",
        .stems = SillyTurtleStems::of("doredu"),
        .actionStems = actionAssetStems<DoreduAction>(),
        .defaultAction = static_cast<int>(A::holdLetter),
        .ownModel = &ownSillyTurtleModel<DoreduModel>,
        .shapes = {
            boxOval({0.42, 0.78, 0.28}),
            oval(at(E::mid, -10, E::min, 6), 20, 16, {0.93, 0.86, 0.55}),
            rect(at(E::mid, -14, E::max, -14), 28, 10, {0.25, 0.45, 0.78}),
            roundedRect(at(E::max, -22, E::min, 18), 16, 20, 2, {0.55, 0.35, 0.18}),
            rect(at(E::min, 4, E::mid, 2), 12, 9, {1, 1, 1}),
        },
        .cues = {
            {sillyTurtleActionIndices(
                 std::array{A::deliveryWrongAddress, A::chasedByDog, A::surprised, A::wrongAddress}),
             {oval(at(E::mid, -5, E::max, -17), 10, 10, {0.95, 0.35, 0.28, 0.95})}},
            {sillyTurtleActionIndices(std::array{A::deliveryComplete, A::deliverySuccess, A::happyWave}),
             {oval(at(E::mid, -5, E::max, -17), 10, 10, {0.96, 0.82, 0.24, 0.95})}},
            {{}, {rect(at(E::max, -28, E::mid, -2), 12, 9, {1, 1, 1})}},
        },
        // Every named frame comes through his loader, and each draw checks that his art is still there.
        .loaderServesEveryFrame = true,
        .checksArtOnEveryDraw = true,
    };
    return look;
}

}  // namespace SillyTurtleLooks

void DoreduView::appendDoreduMenu(QMenu& menu, GlimmetWindowController& controller) {
    using namespace SillyTurtleContextMenu;
    // Photo mode and the pose inspector add their items here once they exist.
    if (auto* view = appendActionSubmenus<DoreduView, DoreduModel, DoreduAction>(
            menu, controller, {{QStringLiteral("Actions"), DoreduActions::manualRoster}})) {
        // The props submenu is added only when appendActionSubmenus returns a non-null view.
        appendPropsSubmenu(menu, controller, view, DoreduMailProps::menuRoster, &DoreduView::dropMailPropFromContextMenu);
    }
    // The walking-speech entry is appended in every case, even when the view did not match.
    GlimmetContextMenu::appendWalkingSpeechIfNeeded(menu, controller, QStringLiteral("Walk route chatter"));
}

void DoreduView::manualActionFromContextMenu(const QAction* sender) {
    // Both template arguments name Doredu's types, so the helper reads the sender's value as a
    // DoreduAction.
    SillyTurtleContextMenu::startChosenAction<DoreduModel, DoreduAction>(controller(), sender);
}

void DoreduView::dropMailPropFromContextMenu(const QAction* sender) {
    // The item's value is decoded into a mail prop by DoreduMailProps::fromRawValue before the
    // drop.
    SillyTurtleContextMenu::dropChosenProp(sender, controller(), &DoreduMailProps::fromRawValue);
}

}  // namespace glimmets

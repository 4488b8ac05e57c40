/*
 * Defines Doveva's look table and context menu. As with Doredu, the look takes its action stems
 * from actionAssetStems and reaches the model through ownSillyTurtleModel. The menu commands pass
 * to the shared startChosenAction and dropChosenProp helpers.
 */
#include "DovevaView.h"

#include "Characters/SillyTurtles/DovevaModel.h"
#include "SillyTurtleMemberMenu.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

namespace glimmets {

namespace SillyTurtleLooks {

const SillyTurtleLook& doveva() {
    using namespace SillyTurtleShapes;
    using A = DovevaAction;
    // Built once on the first call and returned by reference to every caller.
    static const SillyTurtleLook look{
        .viewName = "DovevaView",
        .stems = SillyTurtleStems::of("doveva"),
        .actionStems = actionAssetStems<DovevaAction>(),
        .defaultAction = static_cast<int>(A::reading),
        .ownModel = &ownSillyTurtleModel<DovevaModel>,
        .shapes = {
            boxOval({0.44, 0.70, 0.32}),
            oval(at(E::mid, -10, E::min, 6), 20, 16, {0.93, 0.86, 0.55}),
            ovalOutline(at(E::mid, -18, E::mid, 4), 12, 12, 1.5, {0.22, 0.20, 0.18, 0.9}),
            ovalOutline(at(E::mid, 6, E::mid, 4), 12, 12, 1.5, {0.22, 0.20, 0.18, 0.9}),
            line(at(E::mid, -6, E::mid, 10), at(E::mid, 6, E::mid, 10), 1.5, {0.22, 0.20, 0.18, 0.9}),
            rect(at(E::max, -22, E::min, 14), 14, 18, {0.55, 0.38, 0.22}),
        },
        .cues = {
            {sillyTurtleActionIndices(std::array{A::ahaMoment, A::excitedDiscovery}),
             {oval(at(E::mid, -5, E::max, -17), 10, 10, {0.96, 0.82, 0.24, 0.95})}},
            {sillyTurtleActionIndices(std::array{A::reachForBook, A::bookOverhead}),
             {rect(at(E::mid, -7, E::max, -28), 14, 18, {0.75, 0.22, 0.18, 0.95})}},
            {{}, {rect(at(E::max, -28, E::mid, -2), 12, 16, {0.75, 0.22, 0.18, 0.9})}},
        },
    };
    return look;
}

}  // namespace SillyTurtleLooks

// Three titled rosters are passed, so the actions are split across the Actions, Reading and Book
// Reaction submenus.
void DovevaView::appendDovevaMenu(QMenu& menu, GlimmetWindowController& controller) {
    using namespace SillyTurtleContextMenu;
    // Photo mode and the pose inspector add their items here once they exist.
    if (auto* view = appendActionSubmenus<DovevaView, DovevaModel, DovevaAction>(
            menu, controller,
            {{QStringLiteral("Actions"), DovevaActions::manualRoster},
             {QStringLiteral("Reading"), DovevaActions::readingRoster},
             {QStringLiteral("Book Reaction"), DovevaActions::bookReactionRoster}})) {
        // The props submenu is added only when appendActionSubmenus returns a non-null view.
        appendPropsSubmenu(menu, controller, view, DovevaLibraryProps::menuRoster,
                           &DovevaView::dropLibraryPropFromContextMenu);
    }
    // Appended whether or not the view matched.
    GlimmetContextMenu::appendWalkingSpeechIfNeeded(menu, controller, QStringLiteral("Walk reading aloud"));
}

void DovevaView::manualActionFromContextMenu(const QAction* sender) {
    // Both template arguments name Doveva's types, so the helper reads the sender's value as a
    // DovevaAction.
    SillyTurtleContextMenu::startChosenAction<DovevaModel, DovevaAction>(controller(), sender);
}

void DovevaView::dropLibraryPropFromContextMenu(const QAction* sender) {
    // The item's value is decoded into a library prop by DovevaLibraryProps::fromRawValue before
    // the drop.
    SillyTurtleContextMenu::dropChosenProp(sender, controller(), &DovevaLibraryProps::fromRawValue);
}

}  // namespace glimmets

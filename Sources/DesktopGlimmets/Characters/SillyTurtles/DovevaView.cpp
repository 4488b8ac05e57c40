#include "DovevaView.h"

#include "Characters/SillyTurtles/DovevaModel.h"
#include "LibraryMailAndMechanicFamily.h"
#include "SillyTurtleContextMenu.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

namespace glimmets {

namespace SillyTurtleLooks {

const SillyTurtleLook& doveva() {
    using namespace SillyTurtleShapes;
    using A = DovevaAction;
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

QColor PlaceholderDovevaRenderer::shellColour() { return SillyTurtleLooks::doveva().shapes[0].colour.toQColor(); }
QColor PlaceholderDovevaRenderer::bellyColour() { return SillyTurtleLooks::doveva().shapes[1].colour.toQColor(); }
QColor PlaceholderDovevaRenderer::glassesColour() { return SillyTurtleLooks::doveva().shapes[2].colour.toQColor(); }
QColor PlaceholderDovevaRenderer::bookColour() { return SillyTurtleLooks::doveva().shapes[5].colour.toQColor(); }

void DovevaView::appendDovevaMenu(QMenu& menu, GlimmetWindowController& controller) {
    using namespace SillyTurtleContextMenu;
    // Photo mode and the pose inspector add their items here once they exist.
    if (auto* view = dynamic_cast<DovevaView*>(controller.glimmetContentView())) {
        const auto* model = dynamic_cast<const DovevaModel*>(&controller.behavior());
        const bool enabled = model && model->canBeginAction() && mayStartAction(controller);
        const Handler act = [view](const QAction* item) { view->manualActionFromContextMenu(item); };
        addActionSubmenu(menu, QStringLiteral("Actions"), DovevaActions::manualRoster, enabled, view, act);
        addActionSubmenu(menu, QStringLiteral("Reading"), DovevaActions::readingRoster, enabled, view, act);
        addActionSubmenu(menu, QStringLiteral("Book Reaction"), DovevaActions::bookReactionRoster, enabled, view, act);

        QMenu* objects = addSubmenu(menu, QStringLiteral("Objects"));
        const Handler drop = [view](const QAction* item) { view->dropLibraryPropFromContextMenu(item); };
        for (DovevaLibraryProp prop : DovevaLibraryProps::menuRoster) {
            const bool placeable = LibraryMailAndMechanicFamily::canDropFromMenu(prop, controller);
            addItem(*objects, text(menuTitle(prop)), static_cast<int>(prop), placeable, view, drop);
        }
        GlimmetContextMenu::appendWorldObjectManagementItems(*objects, controller);
    }
    GlimmetContextMenu::appendWalkingSpeechIfNeeded(menu, controller, QStringLiteral("Walk reading aloud"));
}

void DovevaView::manualActionFromContextMenu(const QAction* sender) {
    SillyTurtleContextMenu::startChosenAction<DovevaModel, DovevaAction>(controller(), sender);
}

void DovevaView::dropLibraryPropFromContextMenu(const QAction* sender) {
    const std::optional<int> raw = SillyTurtleContextMenu::chosenPropRawValue(sender);
    const std::optional<DovevaLibraryProp> prop = raw ? DovevaLibraryProps::fromRawValue(*raw) : std::nullopt;
    if (prop) LibraryMailAndMechanicFamily::dropFromMenu(*prop, controller());
}

}  // namespace glimmets

/*
 * Defines Vidaz's look table and the handlers behind his context menu; both renderers read the
 * table through the vidaz template argument. The look is a function-local static, so it is built
 * once, and the preloadStems derived from it stay fixed after first use. Menu commands go through
 * controller() to the shared helpers that start an action or drop a prop.
 */
#include "VidazView.h"

#include "SillyTurtleMemberMenu.h"
#include "Characters/SillyTurtles/VidazModel.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

namespace glimmets {

namespace SillyTurtleLooks {

const SillyTurtleLook& vidaz() {
    using namespace SillyTurtleShapes;
    using A = VidazAction;
    // Shape order matters: the placeholder's shell, belly, wrench and toolbox colours read indices
    // 0 to 3. The three cues back the spark, bulb and tool colours in that order; the last cue has
    // an empty action list.
    static const SillyTurtleLook look{
        .viewName = "VidazView",
        .stems = SillyTurtleStems::of("vidaz"),
        .actionStems = actionAssetStems<VidazAction>(),
        .defaultAction = static_cast<int>(A::tightenBolt),
        .ownModel = &ownSillyTurtleModel<VidazModel>,
        .shapes = {
            boxOval({0.42, 0.78, 0.28}),
            oval(at(E::mid, -10, E::min, 6), 20, 16, {0.93, 0.86, 0.55}),
            roundedRect(at(E::min, 2, E::mid, -2), 18, 8, 2, {0.55, 0.55, 0.58}),
            roundedRect(at(E::max, -22, E::min, 18), 16, 20, 2, {0.55, 0.35, 0.18}),
        },
        .cues = {
            {sillyTurtleActionIndices(std::array{A::oopsWrenchSlips, A::startledSparks, A::frustratedBolt}),
             {oval(at(E::max, -24, E::mid, 8), 12, 12, {0.95, 0.55, 0.12, 0.95})}},
            {sillyTurtleActionIndices(std::array{A::thinking, A::idea, A::checkList}),
             {oval(at(E::mid, -5, E::max, -17), 10, 10, {0.96, 0.82, 0.24, 0.9})}},
            {{}, {roundedRect(at(E::max, -28, E::mid, -4), 16, 8, 2, {0.55, 0.55, 0.58, 0.95})}},
        },
        // His frames all come through the renderer's loader, as they always have.
        .loaderServesEveryFrame = true,
    };
    return look;
}

}  // namespace SillyTurtleLooks

const std::vector<std::string>& PixelArtVidazRenderer::preloadStems() {
    // Derived from the look on first use and kept for the life of the process.
    static const std::vector<std::string> stems = SillyTurtleLooks::vidaz().preloadStems();
    return stems;
}

// The props submenu is added only when appendActionSubmenus returns his view. The walking-speech
// item is appended either way.
void VidazView::appendVidazMenu(QMenu& menu, GlimmetWindowController& controller) {
    using namespace SillyTurtleContextMenu;
    // Photo mode and the pose inspector add their items here once they exist.
    if (auto* view = appendActionSubmenus<VidazView, VidazModel, VidazAction>(
            menu, controller,
            {{QStringLiteral("Actions"), VidazActions::manualRoster},
             {QStringLiteral("Comedy"), VidazActions::comedyRoster}})) {
        // The entries come from VidazMechanicProps::menuRoster, and choosing one calls
        // dropMechanicPropFromContextMenu on that view.
        appendPropsSubmenu(menu, controller, view, VidazMechanicProps::menuRoster,
                           &VidazView::dropMechanicPropFromContextMenu);
    }
    GlimmetContextMenu::appendWalkingSpeechIfNeeded(menu, controller, QStringLiteral("Walk shop talk"));
}

void VidazView::manualActionFromContextMenu(const QAction* sender) {
    // The shared helper decodes the chosen action as a VidazAction and starts it on the VidazModel
    // behind this view's controller.
    SillyTurtleContextMenu::startChosenAction<VidazModel, VidazAction>(controller(), sender);
}

void VidazView::dropMechanicPropFromContextMenu(const QAction* sender) {
    // fromRawValue turns the item's raw number back into a mechanic prop for dropChosenProp.
    SillyTurtleContextMenu::dropChosenProp(sender, controller(), &VidazMechanicProps::fromRawValue);
}

}  // namespace glimmets

/*
 * Defines Radov's look and his context menu. The look holds his stems, placeholder shapes and
 * action cues, built once as a function-local static. The menu's action items start actions on a
 * `RadovModel` through the shared turtle menu helpers.
 */
#include "RadovView.h"

#include "Characters/SillyTurtles/RadovModel.h"
#include "SillyTurtleMemberMenu.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

namespace glimmets {

namespace SillyTurtleLooks {

const SillyTurtleLook& radov() {
    using namespace SillyTurtleShapes;
    using A = RadovAction;
    // Static, so the reference stays valid for holders such as the placeholder renderer, which
    // keeps a pointer to the look.
    static const SillyTurtleLook look{
        .viewName = "RadovView",
        .stems = SillyTurtleStems::of("radov"),
        .actionStems = actionAssetStems<RadovAction>(),
        .defaultAction = static_cast<int>(A::maskReveal),
        .ownModel = &ownSillyTurtleModel<RadovModel>,
        .shapes = {
            boxOval({0.46, 0.73, 0.30}),
            triangle(at(E::min, 4, E::max, -10), at(E::min, -7, E::min, 7), at(E::mid, 0, E::min, 11),
                     {0.72, 0.12, 0.14, 0.95}),
            oval(at(E::mid, -10, E::min, 6), 20, 16, {0.93, 0.86, 0.55}),
        },
        .cues = {
            {sillyTurtleActionIndices(std::array{A::maskReveal, A::quillmont}),
             {oval(at(E::max, -29, E::mid, 2), 16, 20, {0.92, 0.78, 0.32, 0.95})}},
            {sillyTurtleActionIndices(std::array{A::soloSpotlight}), {boxOval({1, 1, 1, 0.22}, 8, 2)}},
            {{}, {oval(at(E::mid, -5, E::max, -17), 10, 10, {0.96, 0.82, 0.24, 0.9})}},
        },
    };
    return look;
}

}  // namespace SillyTurtleLooks

void RadovView::appendRadovMenu(QMenu& menu, GlimmetWindowController& controller) {
    // Photo mode and the pose inspector add their items here once they exist.
    SillyTurtleContextMenu::appendActionSubmenus<RadovView, RadovModel, RadovAction>(
        menu, controller,
        {{QStringLiteral("Actions"), RadovActions::manualRoster}, {QStringLiteral("Comedy"), RadovActions::comedyRoster}});
    GlimmetContextMenu::appendWalkingSpeechIfNeeded(menu, controller, QStringLiteral("Walk monologuing"));
}

void RadovView::manualActionFromContextMenu(const QAction* sender) {
    // A wrong payload, a host that may not act, another model or a refused start changes nothing.
    SillyTurtleContextMenu::startChosenAction<RadovModel, RadovAction>(controller(), sender);
}

}  // namespace glimmets

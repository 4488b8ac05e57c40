/*
 * Defines Didida's look table, the anchor for a manually started T-rex reveal, and his context
 * menu with its commands. Menu items feed manualActionFromContextMenu, which decodes the chosen
 * action and passes it to startAction. startAction checks the host and the model, adds a dig-site
 * anchor for the T-rex reveal only, and resyncs the view when the model accepts. The dig-site item
 * drops a world object through the shared menu helper.
 */
#include "DididaView.h"

#include "Characters/SillyTurtles/DididaModel.h"
#include "Hosting/GlimmetSettings.h"
#include "SillyTurtleContextMenu.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "WorldObjects/GlimmetSillyTurtleProps.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

namespace SillyTurtleLooks {

namespace {

bool readDidida(const GlimmetBehavior& behavior, SillyTurtlePresentation& next) {
    // For any behaviour that is not a DididaModel this returns false and leaves next untouched.
    const auto* model = dynamic_cast<const DididaModel*>(&behavior);
    if (!model) return false;
    next.state = model->state();
    next.action = model->action();
    next.bodyAssetStem = std::string(model->bodyAssetStem());
    next.actionPoseVisible = model->actionPoseVisible();
    next.facing = model->facing();
    next.walkFrame = model->walkFrame();
    return true;
}

}  // namespace

const SillyTurtleLook& didida() {
    using namespace SillyTurtleShapes;
    using A = DididaAction;
    // Built once on the first call and shared by every caller, including the renderers that name
    // this function as a template argument.
    static const SillyTurtleLook look{
        .viewName = "DididaView",
        .stems = SillyTurtleStems::of("didida"),
        // The T-rex reveal is drawn by its overlay; Didida keeps his own frames meanwhile.
        .actionStems = {"didida-dig", "", "didida-inspect-closely", "didida-dusty-sneeze", "didida-wrong-dig-spot",
                        "didida-found-treasure", "didida-mission-accomplished"},
        .defaultAction = static_cast<int>(A::digSiteEngage),
        .shapes = {
            boxOval({0.45, 0.72, 0.28}),
            oval(at(E::mid, -10, E::min, 6), 20, 16, {0.92, 0.88, 0.55}),
            // The hat's brim H = (B.midX − 16, B.maxY − 10, 32, 12) and its band across H's middle.
            oval(at(E::mid, -16, E::max, -10), 32, 12, {0.78, 0.68, 0.42}),
            rect(at(E::mid, -12, E::max, -5), 24, 3, {0.42, 0.28, 0.14}),
            rect(at(E::max, -4, E::mid, -2), 10, 3, {0.55, 0.35, 0.18}),
            oval(at(E::max, 4, E::mid, -5), 8, 10, {0.90, 0.85, 0.70}),
        },
        .cues = {
            {{}, {oval(at(E::mid, -10, E::min, 4), 20, 10, {0.55, 0.38, 0.18, 0.85})}, {"didida-dig"}},
            {sillyTurtleActionIndices(std::array{A::inspectClosely, A::dustySneeze, A::wrongDigSpot, A::foundTreasure,
                                                 A::missionAccomplished}),
             {oval(at(E::mid, -6, E::max, -18), 12, 12, {0.95, 0.85, 0.25, 0.9})},
             {"didida-surprised"}},
        },
        .readOwnModel = &readDidida,
        .defaultBodyAssetStem = "didida-idle",
        .bodyStemFirst = true,
    };
    return look;
}

}  // namespace SillyTurtleLooks

DesktopRect DididaView::trexRevealAnchor(const DesktopRect& panelFrame, double facing, double pixelScale) {
    constexpr double reach = 96;
    // The reach scales only for a pixel scale of at least 1: at scale 2 it becomes 192, while at
    // scale 0.5 it stays 96.
    const DididaDigSiteInteractionPolicy policy(pixelScale >= 1 ? reach * pixelScale : reach, 20);
    return policy.virtualDigSiteFrame(panelFrame, facing, {56, 40});
}

void DididaView::appendDididaMenu(QMenu& menu, GlimmetWindowController& controller) {
    using namespace SillyTurtleContextMenu;
    // Photo mode and the pose inspector add their items here once they exist.
    if (auto* view = dynamic_cast<DididaView*>(controller.glimmetContentView())) {
        const auto* model = dynamic_cast<const DididaModel*>(&controller.behavior());
        // The Actions submenu is built with enabled set to false rather than left out. It is
        // enabled only when the behaviour is a DididaModel that can begin an action and the shared
        // check lets the host start one.
        const bool enabled = model && model->canBeginAction() && mayStartAction(controller);
        addActionSubmenu(menu, QStringLiteral("Actions"), DididaActions::manualRoster, enabled, view,
                         [view](const QAction* item) { view->manualActionFromContextMenu(item); });

        // The dig-site drop is offered only when the content view is a DididaView.
        appendDropSubmenu(menu, controller, GlimmetWorldObjectKind::digSite, QStringLiteral("Drop Dig Site"), view,
                          [view](const QAction* sender) { view->dropDigSiteFromContextMenu(sender); });
    }
    // The walking-speech entry is appended whatever the view's type.
    GlimmetContextMenu::appendWalkingSpeechIfNeeded(menu, controller, QStringLiteral("Walk field notes"));
}

void DididaView::manualActionFromContextMenu(const QAction* sender) {
    // An item whose value names no DididaAction yields nothing, and no action starts.
    if (const std::optional<DididaAction> action = SillyTurtleContextMenu::chosenAction<DididaAction>(sender)) startAction(*action);
}

void DididaView::startAction(DididaAction action) {
    GlimmetWindowController* host = controller();
    // A missing controller, or a host not free for an action, stops here without touching the
    // model.
    if (!host || !SillyTurtleContextMenu::mayStartAction(*host)) return;
    auto* model = dynamic_cast<DididaModel*>(&host->behavior());
    if (!model) return;
    std::optional<DesktopRect> anchor;
    // Only the T-rex reveal carries an anchor; every other action passes an empty optional.
    if (action == DididaAction::trexReveal) {
        anchor = trexRevealAnchor(host->panelFrame(), model->facing(), host->environment().settings().pixelScale());
    }
    // Only an accepted start resyncs the view, so a refused action leaves the screen as it was.
    if (model->startAction(action, anchor)) host->syncViewFromBehavior();
}

void DididaView::dropDigSiteFromContextMenu(const QAction*) {
    // The sender is ignored and the kind is always digSite.
    SillyTurtleContextMenu::dropWorldObject(GlimmetWorldObjectKind::digSite, controller());
}

}  // namespace glimmets

/*
 * Builds Viraze's right-click menu and carries out its "Joyride" command. A Viraze counts as free
 * only when no other creature holds him and the user is not dragging him. Both the enable check
 * and the request apply that test, then ask the model whether a forced approach may begin. The
 * request picks the screen side nearest the panel, starts the model's approach and syncs the view.
 * If the panel already sits within flushEpsilon of that side, it calls the BeginRide callback at
 * once with force set. rosterRide supplies the default callback, which hands the ride to the
 * roster's joyride coordinator.
 */
#include "VirazeContextMenu.h"

#include "DedazJoyrideInteractionCoordinator.h"
#include "RezorErarovudObjectMenu.h"
#include "Characters/RezorErarovud/DedazJoyrideEdgeExit.h"
#include "Characters/RezorErarovud/VirazeModel.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

#include <QAction>

namespace glimmets::VirazeContextMenu {

namespace {

namespace Exit = DedazJoyrideEdgeExit;

// Returns null for a held or dragged creature and, through the dynamic_cast, for a behaviour that
// is not a VirazeModel, so callers need only one null check.
VirazeModel* freeViraze(GlimmetWindowController& controller) {
    if (controller.isHeldByAnotherCreature() || controller.isUserDragging()) return nullptr;
    return dynamic_cast<VirazeModel*>(&controller.behavior());
}

// Any side that is not left becomes right.
GlimmetEdgeSide edgeSide(Exit::Side side) { return side == Exit::Side::left ? GlimmetEdgeSide::left : GlimmetEdgeSide::right; }

}  // namespace

bool canRequestVirazeJoyride(GlimmetWindowController& controller) {
    const VirazeModel* viraze = freeViraze(controller);
    return viraze && viraze->canBeginForcedJoyrideApproach();
}

void requestVirazeJoyrideFromContextMenu(GlimmetWindowController& controller, const BeginRide& beginRide) {
    VirazeModel* viraze = freeViraze(controller);
    // The enable check is repeated here because state can change between building the menu and
    // choosing the item; a hidden panel returns before any frame is measured.
    if (!viraze || !viraze->canBeginForcedJoyrideApproach() || !controller.isPanelVisible()) return;
    const DesktopRect frame = controller.panelFrame();
    // The screen is the one whose frame holds the panel's centre point; when no screen holds it,
    // nothing happens.
    const auto screen = controller.environment().screens.screenWithFrameContaining({frame.midX(), frame.midY()});
    if (!screen) return;
    const DesktopRect& playfield = screen->visibleFrame;
    const Exit::Side side = Exit::nearestSide(frame.minX(), frame.width, playfield);
    viraze->beginForcedJoyrideApproach(side);
    // Syncing before the flush test makes the test read the panel frame the view now shows.
    controller.syncViewFromBehavior();
    // The frame is read again after the sync. For example, a panel whose edge lies 1.5 points from
    // the chosen side is flush, so the ride is asked for now and forced; an empty beginRide skips
    // the call.
    if (Exit::isFlushAgainstEdge(controller.panelFrame(), side, playfield, flushEpsilon) && beginRide) {
        beginRide(controller, edgeSide(side), true);
    }
}

void requestVirazeJoyrideFromContextMenu(GlimmetWindowController& controller) {
    requestVirazeJoyrideFromContextMenu(controller, rosterRide());
}

BeginRide rosterRide() {
    return [](GlimmetWindowController& host, GlimmetEdgeSide side, bool force) {
        // The roster is looked up when the ride is asked for, not when the callback is made, and
        // the side is mapped back to the exit helper's type.
        return DedazJoyrideInteractionCoordinator::tryBeginDedazEdgeExitJoyride(
            GlimmetRoster::shared(), host, side == GlimmetEdgeSide::left ? Exit::Side::left : Exit::Side::right, force);
    };
}

void presentVirazeMenu(QMenu& menu, GlimmetWindowController& controller) {
    GlimmetContextMenu::appendWindowPeekAttachMenuIfNeeded(menu, controller);
    // The enabled state is fixed when the menu is built; the command checks again when it runs.
    GlimmetContextMenu::addCommand(menu, QStringLiteral("Joyride"), controller,
                                   [](GlimmetWindowController& c, const QAction*) { requestVirazeJoyrideFromContextMenu(c); })
        ->setEnabled(canRequestVirazeJoyride(controller));
    RezorErarovudObjectMenu::appendRezorErarovudObjectsMenu(menu, controller);
}

}  // namespace glimmets::VirazeContextMenu

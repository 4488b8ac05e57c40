#include "RaridozOvaContextMenu.h"

#include "RaridozOvaInteractionCoordinator.h"
#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/RezorErarovud/RaridozOvaModel.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

#include <QAction>
#include <QMenu>

namespace glimmets::RaridozOvaContextMenu {

void presentRaridozOvaMenu(QMenu& menu, GlimmetWindowController& controller) {
    const auto* kart = dynamic_cast<const RaridozOvaModel*>(&controller.behavior());
    if (!kart || !kart->isCarryingPassenger()) return;
    const std::string_view title = RezorErarovudIdentity::splitContextMenuTitle;
    QAction* split = GlimmetContextMenu::addCommand(
        menu, QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())), controller,
        [](GlimmetWindowController& c, const QAction*) { requestRaridozOvaSplitFromContextMenu(c); });
    split->setEnabled(!controller.isHeldByAnotherCreature() && !controller.isUserDragging());
}

void requestRaridozOvaSplitFromContextMenu(GlimmetWindowController& controller, GlimmetRoster* roster) {
    RaridozOvaInteractionCoordinator::trySplitCarrying(roster ? *roster : GlimmetRoster::shared(), controller);
}

}  // namespace glimmets::RaridozOvaContextMenu

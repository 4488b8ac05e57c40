#include "DedazContextMenu.h"

#include "DedazJoyrideInteractionCoordinator.h"
#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/RezorErarovud/DedazModel.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

#include <QAction>
#include <QMenu>

namespace glimmets::DedazContextMenu {

void presentDedazMenu(QMenu& menu, GlimmetWindowController& controller) {
    const auto* truck = dynamic_cast<const DedazModel*>(&controller.behavior());
    if (!truck || !truck->isCarryingPassenger()) return;
    const std::string_view title = RezorErarovudIdentity::splitContextMenuTitle;
    QAction* split = GlimmetContextMenu::addCommand(
        menu, QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())), controller,
        [](GlimmetWindowController& c, const QAction*) { requestDedazSplitFromContextMenu(c); });
    split->setEnabled(!controller.isHeldByAnotherCreature() && !controller.isUserDragging());
}

void requestDedazSplitFromContextMenu(GlimmetWindowController& controller, GlimmetRoster* roster) {
    DedazJoyrideInteractionCoordinator::trySplitCarrying(roster ? *roster : GlimmetRoster::shared(), controller);
}

}  // namespace glimmets::DedazContextMenu

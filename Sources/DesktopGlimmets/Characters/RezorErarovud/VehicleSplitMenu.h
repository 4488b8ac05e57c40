#pragma once

#include "Catalog/GlimmetPackIdentities.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QAction>
#include <QMenu>
#include <QString>

namespace glimmets {

class GlimmetRoster;

// The Rezor Erarovud vehicles' menu (Dedaz, the Raridoz Ova). Main thread only.
namespace VehicleSplitMenu {

// "Split" while the controller's `Model` carries a passenger, enabled unless the vehicle is held by a
// magnet or dragged; chosen, it asks `split` through the application's roster.
template <class Model>
void appendSplitItem(QMenu& menu, GlimmetWindowController& controller,
                     void (*split)(GlimmetWindowController&, GlimmetRoster*)) {
    const auto* vehicle = dynamic_cast<const Model*>(&controller.behavior());
    if (!vehicle || !vehicle->isCarryingPassenger()) return;
    const std::string_view title = RezorErarovudIdentity::splitContextMenuTitle;
    QAction* item = GlimmetContextMenu::addCommand(
        menu, QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())), controller,
        [split](GlimmetWindowController& c, const QAction*) { split(c, nullptr); });
    item->setEnabled(!controller.isHeldByAnotherCreature() && !controller.isUserDragging());
}

}  // namespace VehicleSplitMenu

}  // namespace glimmets

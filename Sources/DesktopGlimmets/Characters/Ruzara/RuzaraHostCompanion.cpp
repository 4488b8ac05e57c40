/*
 * Host-side glue for Ruzara: it pushes the reduced-motion setting into her model and installs her
 * two world passes on the roster. It also builds the Conjure menu, whose items reach the live view
 * by the raw object value.
 */
#include "Characters/Ruzara/RuzaraHostCompanion.h"

#include "Characters/Ruzara/RuzaraModel.h"
#include "Characters/Ruzara/RuzaraPointerRivalryCoordinator.h"
#include "Characters/Ruzara/RuzaraTeleportCoordinator.h"
#include "Characters/Ruzara/RuzaraView.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

#include <QAction>
#include <QMenu>

namespace glimmets {

// An empty callable falls back to the shared reduced-motion snapshot, which is read again on each
// pushSettings.
RuzaraHostCompanion::RuzaraHostCompanion(ReduceMotion reduceMotion)
    : reduceMotion_(reduceMotion ? std::move(reduceMotion)
                                 : ReduceMotion([] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); })) {}

void RuzaraHostCompanion::pushSettings(GlimmetWindowController& host) {
    // Behaviours that are not Ruzara are left unchanged.
    if (auto* model = dynamic_cast<RuzaraModel*>(&host.behavior())) model->setReducedMotionEnabled(reduceMotion_());
}

void RuzaraHostCompanion::installPasses(GlimmetRoster& roster) {
    auto& passes = roster.worldPasses();
    // Each pass is set only while its slot is empty, so repeated installs keep whichever pass was
    // set first.
    if (!passes.ruzaraPointerRivalryPass) passes.ruzaraPointerRivalryPass = &RuzaraPointerRivalryCoordinator::runPass;
    if (!passes.ruzaraTeleportPass) passes.ruzaraTeleportPass = &RuzaraTeleportCoordinator::runPass;
}

namespace RuzaraContextMenu {

void appendRuzaraItems(QMenu& menu, GlimmetWindowController& controller) {
    const auto* model = dynamic_cast<const RuzaraModel*>(&controller.behavior());
    // The peek attach submenu needs the creature to be free, neither held nor dragged, and also
    // needs the controller's own attach check.
    const bool free = !controller.isHeldByAnotherCreature() && !controller.isUserDragging();
    GlimmetContextMenu::appendWindowPeekAttachMenu(menu, controller, free && controller.windowPeekMenuCanAttach());
    // Without a Ruzara model, or when she can't begin an action, the Conjure submenu is still
    // added but every item in it is disabled.
    const bool allowed = free && model && model->canBeginAction();
    QMenu* conjure = menu.addMenu(QStringLiteral("Conjure"));
    const auto add = [&](const QString& title, int rawValue) {
        QAction* item = GlimmetContextMenu::addCommand(*conjure, title, controller,
                                                       [rawValue](GlimmetWindowController& c, const QAction*) {
                                                           if (auto* view = dynamic_cast<RuzaraView*>(c.glimmetContentView())) {
                                                               view->conjureFromContextMenu(rawValue);
                                                           }
                                                       });
        item->setData(rawValue);
        item->setEnabled(allowed);
    };
    // -1 is the raw value for Surprise Me. Each other item carries its object's enum value as both
    // the action data and the command argument.
    add(QStringLiteral("Surprise Me"), -1);
    conjure->addSeparator();
    for (RuzaraConjurationObject object : RuzaraConjurationObjects::allCases) {
        add(QString::fromUtf8(menuTitle(object).data(), qsizetype(menuTitle(object).size())), static_cast<int>(object));
    }
}

}  // namespace RuzaraContextMenu

}  // namespace glimmets

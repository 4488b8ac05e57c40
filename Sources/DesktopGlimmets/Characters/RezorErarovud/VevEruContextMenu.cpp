/*
 * Builds VevEru's context menu and runs its commands. Every command goes through freeVevEru, which
 * yields the model only for a VevEru that is neither held nor dragged. A pose starter that returns
 * true is followed by a view sync, so the pose shows at once. The three pose items share one
 * enabled flag from poseItemsEnabled, then the peek-attach and objects submenus follow.
 */
#include "VevEruContextMenu.h"

#include "RezorErarovudObjectMenu.h"
#include "Characters/VevEru/VevEruModel.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QAction>
#include <QMenu>

namespace glimmets::VevEruContextMenu {

namespace {

bool isFree(const GlimmetWindowController& controller) {
    return !controller.isHeldByAnotherCreature() && !controller.isUserDragging();
}

// The controller's model when it is VevEru and free; none otherwise.
VevEruModel* freeVevEru(GlimmetWindowController& controller) {
    // Freedom is checked before the cast, so a held or dragged controller yields null whatever its
    // model is.
    if (!isFree(controller)) return nullptr;
    return dynamic_cast<VevEruModel*>(&controller.behavior());
}

void request(GlimmetWindowController& controller, bool (VevEruModel::*start)()) {
    VevEruModel* model = freeVevEru(controller);
    // A start that returns false leaves the view untouched; the member-function pointer lets this
    // one helper serve all three poses.
    if (model && (model->*start)()) controller.syncViewFromBehavior();
}

}  // namespace

bool poseItemsEnabled(const GlimmetWindowController& controller) {
    // The const_cast only lets the shared lookup run; the model found is read through a const
    // pointer.
    const VevEruModel* model = freeVevEru(const_cast<GlimmetWindowController&>(controller));
    return model && model->canBeginPersonalityClip();
}

void requestVevEruProudFromContextMenu(GlimmetWindowController& controller) { request(controller, &VevEruModel::startProud); }
void requestVevEruNuzzleFromContextMenu(GlimmetWindowController& controller) { request(controller, &VevEruModel::startNuzzle); }
void requestVevEruSleepyFromContextMenu(GlimmetWindowController& controller) { request(controller, &VevEruModel::startSleepy); }

void presentVevEruMenu(QMenu& menu, GlimmetWindowController& controller) {
    const bool enabled = poseItemsEnabled(controller);
    using Request = void (*)(GlimmetWindowController&);
    const std::pair<const char*, Request> items[] = {{"Show Fish", &requestVevEruProudFromContextMenu},
                                                     {"Nuzzle", &requestVevEruNuzzleFromContextMenu},
                                                     {"Snuggle", &requestVevEruSleepyFromContextMenu}};
    for (const auto& [title, command] : items) {
        GlimmetContextMenu::addCommand(menu, QString::fromUtf8(title), controller,
                                       [command](GlimmetWindowController& c, const QAction*) { command(c); })
            ->setEnabled(enabled);
    }
    GlimmetContextMenu::appendWindowPeekAttachMenuIfNeeded(menu, controller);
    RezorErarovudObjectMenu::appendRezorErarovudObjectsMenu(menu, controller);
}

}  // namespace glimmets::VevEruContextMenu

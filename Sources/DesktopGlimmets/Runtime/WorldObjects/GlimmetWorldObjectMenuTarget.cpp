/*
 * Carries out the creature context-menu commands for props through the shared roster. The placing
 * commands hand a kind to the roster's interactive placement. The snowball is placed straight
 * through the coordinator. The removal commands close any placement overlay and then hand over to
 * the coordinator. Every command that reaches the coordinator does nothing when the roster has
 * none. `canManageObjects` decides whether a creature may manage its props. `addItem` binds one of
 * these member commands to a menu entry.
 */
#include "GlimmetWorldObjectMenuTarget.h"

#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacementOverlay.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacing.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <QAction>

namespace glimmets {

using K = GlimmetWorldObjectKind;

GlimmetWorldObjectMenuTarget& GlimmetWorldObjectMenuTarget::shared() {
    // Built on first use around the roster's shared instance; every later call returns the same
    // target.
    static GlimmetWorldObjectMenuTarget target(GlimmetRoster::shared());
    return target;
}

// Each `place…` command below only names its kind; what placement does is up to the roster.
void GlimmetWorldObjectMenuTarget::beginPlacement(GlimmetWorldObjectKind kind, Creature& creature) {
    roster_.beginWorldObjectPlacement(kind, creature);
}

void GlimmetWorldObjectMenuTarget::placeIcePatch(Creature& creature) { beginPlacement(K::icePatch, creature); }
void GlimmetWorldObjectMenuTarget::placeLittleFish(Creature& creature) { beginPlacement(K::littleFish, creature); }
void GlimmetWorldObjectMenuTarget::placePebble(Creature& creature) { beginPlacement(K::pebble, creature); }
void GlimmetWorldObjectMenuTarget::placeSnowbank(Creature& creature) { beginPlacement(K::snowbank, creature); }
void GlimmetWorldObjectMenuTarget::placeIglooArch(Creature& creature) { beginPlacement(K::iglooArch, creature); }
void GlimmetWorldObjectMenuTarget::placeFishBucket(Creature& creature) { beginPlacement(K::fishBucket, creature); }
void GlimmetWorldObjectMenuTarget::placeIceBlock(Creature& creature) { beginPlacement(K::iceBlock, creature); }

void GlimmetWorldObjectMenuTarget::tossSnowball(Creature& creature) {
    GlimmetWorldObjectPlacing* coordinator = roster_.worldObjectCoordinator();
    if (!coordinator) return;
    // Any removal mode ends before the toss. The snowball is placed with the user as origin and no
    // screen point.
    coordinator->host().endRemovalMode();
    coordinator->place(K::snowball, creature, GlimmetWorldObjectOrigin::user, std::nullopt);
}

void GlimmetWorldObjectMenuTarget::removeOneObject(Creature& creature) {
    // Any open placement overlay is dismissed before removing one object begins.
    if (GlimmetWorldObjectPlacementOverlay* overlay = roster_.worldObjectPlacementController()) overlay->dismiss();
    if (GlimmetWorldObjectPlacing* coordinator = roster_.worldObjectCoordinator()) {
        coordinator->beginRemoveOneObject(creature);
    }
}

void GlimmetWorldObjectMenuTarget::removeMyObjects(Creature& creature) {
    if (GlimmetWorldObjectPlacementOverlay* overlay = roster_.worldObjectPlacementController()) overlay->dismiss();
    GlimmetWorldObjectPlacing* coordinator = roster_.worldObjectCoordinator();
    if (!coordinator) return;
    // Removal mode ends before every object of the creature is removed.
    coordinator->host().endRemovalMode();
    coordinator->removeAllObjects(creature);
}

bool GlimmetWorldObjectMenuTarget::canManageObjects(const Creature& creature) const {
    // False while the creature's panel is hidden, in a preview session, dragged by the user or
    // held by another creature. Otherwise true only when a coordinator exists and the creature has
    // live objects.
    if (!creature.isPanelVisible() || creature.isPreviewSession() || creature.isUserDragging() ||
        creature.isHeldByAnotherCreature()) {
        return false;
    }
    const GlimmetWorldObjectPlacing* coordinator = roster_.worldObjectCoordinator();
    return coordinator && coordinator->hasLiveObjects(creature);
}

QAction* GlimmetWorldObjectMenuTarget::addItem(QMenu& menu, const QString& title, GlimmetWindowController& controller,
                                               Action action) {
    // `action` is a pointer to one of the member commands, called on this target with the menu's
    // controller as the creature. The triggering `QAction` is ignored.
    return GlimmetContextMenu::addCommand(menu, title, controller,
                                          [this, action](GlimmetWindowController& c, const QAction*) { (this->*action)(c); });
}

}  // namespace glimmets

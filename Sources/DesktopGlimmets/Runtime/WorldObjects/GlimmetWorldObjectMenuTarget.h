#pragma once

#include "WorldObjects/GlimmetWorldObjectKindFwd.h"

#include <QString>

class QAction;
class QMenu;

namespace glimmets {

class GlimmetInteractionParticipant;
class GlimmetRoster;
class GlimmetWindowController;

// Where the world-object items of the creature menus lead: placing a prop where the user picks, tossing
// a snowball, removing one or all of the creature's props, through the roster's world-object
// coordinator and placement overlay. It keeps no state between actions; an action without a coordinator
// does nothing, and refusals are not shown to the user. Main thread only.
class GlimmetWorldObjectMenuTarget {
public:
    using Creature = GlimmetInteractionParticipant;
    using Action = void (GlimmetWorldObjectMenuTarget::*)(Creature& creature);

    // The target on the shared roster, made on first use and kept for the rest of the run.
    static GlimmetWorldObjectMenuTarget& shared();

    explicit GlimmetWorldObjectMenuTarget(GlimmetRoster& roster) : roster_(roster) {}
    GlimmetWorldObjectMenuTarget(const GlimmetWorldObjectMenuTarget&) = delete;
    GlimmetWorldObjectMenuTarget& operator=(const GlimmetWorldObjectMenuTarget&) = delete;

    // Each opens the placement overlay for its kind beside the creature (the roster asks the
    // coordinator first).
    void placeIcePatch(Creature& creature);
    void placeLittleFish(Creature& creature);
    void placePebble(Creature& creature);
    void placeSnowbank(Creature& creature);
    void placeIglooArch(Creature& creature);
    void placeFishBucket(Creature& creature);
    void placeIceBlock(Creature& creature);
    // Ends the removal mode and tosses a snowball from beside the creature at once.
    void tossSnowball(Creature& creature);
    // Closes the placement overlay, then arms the creature's props so that a click removes one.
    void removeOneObject(Creature& creature);
    // Closes the placement overlay and ends the removal mode, then removes every prop of the creature.
    void removeMyObjects(Creature& creature);

    // The management items are enabled only for a creature that is visible, not a preview, neither
    // dragged nor held, and owns a live prop.
    bool canManageObjects(const Creature& creature) const;

    // An item that sends the action to this target with the creature when chosen; the creature is held
    // weakly, and one gone by then is ignored.
    QAction* addItem(QMenu& menu, const QString& title, GlimmetWindowController& controller, Action action);

private:
    void beginPlacement(GlimmetWorldObjectKind kind, Creature& creature);

    GlimmetRoster& roster_;
};

}  // namespace glimmets

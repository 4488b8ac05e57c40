#pragma once

#include "Foundation/DesktopGeometry.h"
#include "WorldObjects/GlimmetWorldObjectKindFwd.h"

#include <functional>
#include <optional>

namespace glimmets {

class GlimmetInteractionParticipant;

// The window side of the world objects, as far as creature menus use it.
class GlimmetWorldObjectHostControl {
public:
    virtual ~GlimmetWorldObjectHostControl() = default;
    // Leaves the removal mode (its click monitors and overlay); nothing when the mode is off.
    virtual void endRemovalMode() = 0;
};

// What creature menus ask of the world-object coordinator in the roster's worldObject slot: end its
// host's removal mode, then place one prop of the creature's kind beside it, or remove its props.
// Main thread only.
class GlimmetWorldObjectPlacing {
public:
    virtual ~GlimmetWorldObjectPlacing() = default;
    virtual GlimmetWorldObjectHostControl& host() = 0;
    // Whether a prop of the kind may be placed beside the creature now: not while it is hidden, a
    // preview, dragged or held, nor while it owns a live prop of the kind; with an explicit screen
    // point required, only the kind that belongs to the creature's species.
    virtual bool canPlace(GlimmetWorldObjectKind kind, GlimmetInteractionParticipant& near,
                          bool requiresExplicitScreenPoint) = 0;
    // Places one prop of the kind near the creature's panel; without a screen point the coordinator
    // picks the spot on the floor beside the creature. False when nothing was placed (the creature is
    // hidden, dragged, held, already owns a live prop of the kind, or the kind is not its own).
    virtual bool place(GlimmetWorldObjectKind kind, GlimmetInteractionParticipant& near, GlimmetWorldObjectOrigin origin,
                       std::optional<DesktopPoint> screenPoint) = 0;
    // Whether the creature owns at least one live prop.
    virtual bool hasLiveObjects(const GlimmetInteractionParticipant& creature) const = 0;
    // Arms the creature's props so that the user's next click on one removes it; false when it has none
    // or may not take part now.
    virtual bool beginRemoveOneObject(GlimmetInteractionParticipant& creature) = 0;
    // Removes every prop of the creature, flying ones included; false when it has none.
    virtual bool removeAllObjects(const GlimmetInteractionParticipant& creature) = 0;
};

}  // namespace glimmets

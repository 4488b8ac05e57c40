#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Hosting/GlimmetPlayfieldStep.h"
#include "Motion/GlimmetFacing.h"

#include <optional>

namespace glimmets {

class GlimmetWindowController;

// Where the frame step ends: a dragged creature and a window-peeking one end early.
enum class GlimmetFrameTailPhase { dragging, windowPeek, full };

// Species-specific work of one creature host, attached by the creature's own code (brood and web,
// stains, floor props, splash, effects, speech bubbles, joyrides, spring-loaded placement,
// companion-app sync …) or by another creature that acts on it (a hold, a carry, a conversion). The
// host calls every companion at fixed points of its life and of its frame step; each point does
// nothing unless a companion overrides it. Companions are added outside the host's own calls.
class GlimmetHostCompanion {
public:
    virtual ~GlimmetHostCompanion() = default;

    // Lifecycle.
    virtual void hostDidShow(GlimmetWindowController&) {}
    // Put away: dismiss companion panels, reset what belongs to the act.
    virtual void hostDidPutAway(GlimmetWindowController&) {}
    // An interaction presents the creature itself: hide what would show beside it.
    virtual void hostDidSuppress(GlimmetWindowController&) {}
    // The view was synced from the model (speech bubbles and effects follow it).
    virtual void hostDidSyncView(GlimmetWindowController&) {}
    // The panel frame was written (overlays follow it).
    virtual void hostDidApplyFrame(GlimmetWindowController&) {}
    // The position was saved (origin of the panel).
    virtual void hostDidPersistPosition(GlimmetWindowController&, DesktopPoint) {}
    // The host leaves the display clock.
    virtual void hostWillLeaveClock(GlimmetWindowController&) {}

    // Frame step, in the order the host calls them.
    // Every shown, unpaused frame: per-species settings pushed into the model.
    virtual void pushSettings(GlimmetWindowController&) {}
    // Forces a step every frame (a creature seeking something on screen).
    virtual bool requiresRealtimeStep(const GlimmetWindowController&) const { return false; }
    // Another creature holds this one where it is: it is not pinned to the floor, steps every frame,
    // ignores guarded clicks and joint acts pass it by.
    virtual bool holdsCreature(const GlimmetWindowController&) const { return false; }
    // Another creature carries this one through the air: collisions pass it by.
    virtual bool carriesCreature(const GlimmetWindowController&) const { return false; }
    // Before the model steps (pull direction, roaming context, world geometry, prop approach).
    virtual void beforeStep(GlimmetWindowController&, DesktopSize /*onscreenSize*/) {}
    // A movement that replaces the model's step this frame (stain seek); the first companion that
    // answers wins.
    virtual std::optional<DesktopPoint> movementOverride(GlimmetWindowController&, double) { return std::nullopt; }
    // Right before the model steps, whether or not a movement override replaces the step (a carry
    // lifts the creature).
    virtual void beforeModelStep(GlimmetWindowController&) {}
    // After the step and the view sync (splash animation).
    virtual void didStep(GlimmetWindowController&) {}
    // Side limits do not apply (joyrides, fleeing, an off-screen rocket).
    virtual bool allowsOffscreenHorizontal(const GlimmetWindowController&) const { return false; }
    // Only the floor limits the panel when it is clamped (a rocket allowed off screen).
    virtual bool isLimitedOnlyByFloor(const GlimmetWindowController&) const { return false; }
    // Limits of its own instead of the visible frame (spring-loaded placement).
    virtual std::optional<GlimmetPlayfieldLimits> playfieldLimits(const GlimmetWindowController&, DesktopSize,
                                                                  const DesktopRect&, double) const {
        return std::nullopt;
    }
    // The creature moves on its own this frame where the host's own test would keep it still (a stick
    // puppet patrolling or sinking back to the bottom edge): the factor its movement is scaled by.
    virtual std::optional<double> ownMovementScale(const GlimmetWindowController&, DesktopPoint /*movement*/) const {
        return std::nullopt;
    }
    // The playfield step says the creature reached the bottom edge it was returning to.
    virtual void bottomEdgeReached(GlimmetWindowController&) {}
    // The floor pin leaves the creature where it is (a puppet at home on the bottom edge).
    virtual bool isExemptFromFloorPin(const GlimmetWindowController&) const { return false; }
    // Where the panel settles after the floor pin, wherever the host places it (the frame pass, a restore,
    // a resize, a settings change): a puppet at home sits half sunk in the bottom edge.
    virtual DesktopPoint settledOrigin(GlimmetWindowController&, DesktopPoint origin, DesktopSize) { return origin; }
    // A side hit while moving outward: true when the creature rides off the edge instead of bouncing.
    virtual bool tryEdgeExit(GlimmetWindowController&, GlimmetEdgeSide) { return false; }
    // After the frame pass wrote the panel (edge contacts, floor and window reports, stains).
    virtual void afterFramePass(GlimmetWindowController&, DesktopPoint, DesktopSize) {}
    // The end of a frame that stepped, before the floor pin: floor props (every phase), brood (full),
    // a pull on others (dragging and full).
    virtual void frameTail(GlimmetWindowController&, double, GlimmetFrameTailPhase) {}
    // The very end of a full frame that stepped, after the floor pin (a carry moves its load along).
    virtual void frameDidEnd(GlimmetWindowController&) {}
    // The window peek places the panel itself.
    virtual bool isWindowPeekAttached(const GlimmetWindowController&) const { return false; }
    // The panel stays at the normal level whatever the always-on-top setting says (a window peek that
    // another application's window covers).
    virtual bool keepsNormalLevel(const GlimmetWindowController&) const { return false; }

    // Drag, release and click, in the order the host calls them. A companion that answers true takes
    // the event over: the host does nothing more with it.
    // Drag begin: true when the creature slides along a window edge instead of being grabbed (the host
    // still hides the pointer and pauses sampling, but grabs and moves nothing).
    virtual bool beginsDragSlide(GlimmetWindowController&, DesktopPoint) { return false; }
    // Drag begin, before the creature is grabbed (a window peek lets go).
    virtual void hostWillBeginDrag(GlimmetWindowController&) {}
    // The model was grabbed (brood and web put away, pending wipes dropped).
    virtual void hostDidGrab(GlimmetWindowController&) {}
    // A drag move: true when a window-edge slide consumed it.
    virtual bool advancesDragSlide(GlimmetWindowController&, DesktopPoint) { return false; }
    // After a drag move placed the panel (window-peek preview).
    virtual void hostDidDragMove(GlimmetWindowController&) {}
    // The drag ended; the pointer is back (a puller lets its friends go).
    virtual void hostDidEndDrag(GlimmetWindowController&) {}
    // Release: true when a slide ended or the creature stuck to a window edge.
    virtual bool takesRelease(GlimmetWindowController&, DesktopPoint) { return false; }
    // Click without a drag: true when it was used up (a peeked-at window brought forward).
    virtual bool takesClick(GlimmetWindowController&) { return false; }
};

}  // namespace glimmets

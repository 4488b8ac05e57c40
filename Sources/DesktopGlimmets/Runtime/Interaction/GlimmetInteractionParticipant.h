#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace glimmets {

class GlimmetBehavior;
class GlimmetContentView;
class GlimmetInteractionControlled;
class GlimmetInteractiveEyeTracking;

// A live creature as the roster, the world passes and the interaction coordinators see it. The
// creature host (the window controller) is the one implementation in the application; tests use
// their own. Each participant carries a process-wide id that is never reused, so that tables keyed by
// it cannot mistake a new creature for a gone one. Main thread only.
class GlimmetInteractionParticipant;

// A weak reference to a participant that does not keep it alive and answers null once it is gone,
// whoever owns it.
class GlimmetParticipantHandle {
public:
    GlimmetParticipantHandle() = default;
    GlimmetInteractionParticipant* get() const {
        const auto alive = self_.lock();
        return alive ? *alive : nullptr;
    }

private:
    friend class GlimmetInteractionParticipant;
    explicit GlimmetParticipantHandle(std::weak_ptr<GlimmetInteractionParticipant* const> self) : self_(std::move(self)) {}
    std::weak_ptr<GlimmetInteractionParticipant* const> self_;
};

class GlimmetInteractionParticipant {
public:
    GlimmetInteractionParticipant();
    virtual ~GlimmetInteractionParticipant() = default;
    GlimmetInteractionParticipant(const GlimmetInteractionParticipant&) = delete;
    GlimmetInteractionParticipant& operator=(const GlimmetInteractionParticipant&) = delete;

    std::uint64_t participantId() const { return participantId_; }
    GlimmetParticipantHandle handle() { return GlimmetParticipantHandle(self_); }

    virtual const std::string& positionStoreId() const = 0;
    virtual GlimmetBehavior& behavior() const = 0;
    // None for a view that is not a creature content view.
    virtual GlimmetContentView* glimmetContentView() const = 0;
    // The content view's eye kit, if it has one.
    virtual GlimmetInteractiveEyeTracking* interactiveEyeTracking() const;
    // The model's role of being held by acts, if it has one.
    virtual const GlimmetInteractionControlled* interactionControlled() const;
    virtual DesktopRect panelFrame() const = 0;
    virtual bool isPanelVisible() const = 0;
    // The window system's number of the panel; the last tie-breaker of the participant order.
    virtual std::uint64_t windowNumber() const = 0;

    virtual bool isUserDragging() const = 0;
    // A creature shown as a preview rather than living on the desktop: it takes no props and joins no
    // acts. Desktop creatures never are.
    virtual bool isPreviewSession() const { return false; }
    // Another creature holds this one in place (a pull).
    virtual bool isHeldByAnotherCreature() const = 0;
    virtual bool isPhotoPaused() const = 0;
    virtual bool isInteractionPresentationSuppressed() const = 0;
    // Another creature carries this one through the air.
    virtual bool isCarriedByAnotherCreature() const = 0;
    // Whether the model stepped in the current frame, and with which time step.
    virtual bool didSimulateThisFrame() const = 0;
    virtual double lastSimulationStepDelta() const = 0;
    // Points per second of the last step's displacement.
    virtual DesktopPoint lastSimulationVelocity() const = 0;

    // Re-applies the model to the view (and the host's overlays).
    virtual void syncViewFromBehavior() = 0;
    // Moves the panel by the offset, kept on screen and on the floor as a step would be.
    virtual void nudgeFrame(DesktopPoint delta) = 0;
    // Moves the panel's origin there at once, as given (neither kept on screen nor on the floor); the
    // panel keeps its size.
    virtual void setPanelOrigin(DesktopPoint origin) = 0;

    // While this creature's drag hides the pointer, the grab pointer's shield forwards the pointer's
    // moves and the button's release over it (screen points, desktop space).
    virtual void grabPointerShieldDidDrag(DesktopPoint) {}
    virtual void grabPointerShieldDidRelease(DesktopPoint) {}

    // The panel shrunk to the creature's body by the view's contact insets as they stand (design
    // points); the panel itself for a view that is not a creature content view.
    DesktopRect contactFrame() const;
    // The same with the insets scaled from the view's design size to the panel. The panel itself for
    // views without a positive design size.
    DesktopRect scaledContactFrame() const;

private:
    std::uint64_t participantId_;
    std::shared_ptr<GlimmetInteractionParticipant* const> self_;
};

}  // namespace glimmets

#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Hosting/GlimmetActivityClass.h"
#include "Hosting/GlimmetPresentation.h"

namespace glimmets {

// The behaviour model of one creature: its state and physics. The host knows every species only
// through this interface; optional capabilities are separate interfaces that a model may also
// derive from (GlimmetDragFacing, GlimmetStandStillControlling, GlimmetInteractionControlled, …),
// found with dynamic_cast.
//
// Velocities and impulses are points per second in desktop space (y up), displacements are points,
// times are seconds. Models live on the main thread; the host reads the flags and the activity class
// every frame, so implementations answer them from stored state without allocating.
class GlimmetBehavior {
public:
    // An impulse shorter than this (points per second) does not move a resting creature.
    static constexpr double minimumContactImpulse = 16;

    virtual ~GlimmetBehavior() = default;

    // In free flight under the model's own physics; reaching the floor then ends in land().
    virtual bool isAirborne() const = 0;
    // In the model's own grabbed state; models without one report false.
    virtual bool isHeld() const = 0;
    // Steering itself along the floor this step; the host moves and collides the panel even for a
    // tiny displacement, and a downward move onto the floor also ends in land().
    virtual bool wantsGroundMotion() const = 0;
    virtual bool isParachuteVisible() const = 0;
    virtual GlimmetPresentation presentation() const = 0;

    // The user's drag begins (or a drag detaches it from a window peek): grabbed, velocity zero.
    virtual void grab() = 0;
    // The hold ends with this (estimated throw) velocity: the model flies with it.
    virtual void release(DesktopPoint velocity) = 0;
    // A magnet lets go. Default: release with zero velocity, so the creature falls from where it is.
    virtual void dropFromMagnet();
    // What the creature rested on is gone. Default: release with zero velocity.
    virtual void leaveSupport();
    // Something pushed the creature. Default: a resting creature is released with the impulse when
    // it is at least minimumContactImpulse long; an airborne one ignores it.
    virtual void applyContactImpulse(DesktopPoint impulse);

    // Advances by deltaTime seconds (models clamp it with GlimmetHostTick::clampedDeltaTime) and
    // returns the panel displacement for this step.
    virtual DesktopPoint step(double deltaTime) = 0;
    virtual void hitHorizontalBoundary() = 0;
    virtual void hitCeiling() = 0;
    virtual void land() = 0;

    // Default: realtime while airborne, active while steering along the floor, otherwise idle.
    // Being held is not consulted, and the default never sleeps.
    virtual GlimmetActivityClass simulationActivityClass() const;
    // Whether the pointer micro-physics host may nudge this creature while the user handles it.
    virtual bool usesPointerMicroPhysics() const { return false; }
};

}  // namespace glimmets

#pragma once

#include "Characters/SillyTurtles/SillyTurtleState.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Motion/MotionMath.h"

namespace glimmets {

enum class GlimmetWalkerRole;

// The body every Silly Turtle shares: its six states, facing, a throw under gravity with horizontal
// air drag, bounces off the screen sides and the ceiling, and the presentation and activity class
// those states give. Each turtle brings its own stepping, actions and tuning. Main thread only.
class SillyTurtleBody : public GlimmetBehavior, public GlimmetDragFacing {
public:
    SillyTurtleState state() const { return state_; }
    DesktopPoint velocity() const { return velocity_; }
    // 0 or more faces right.
    double facing() const { return facing_; }

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == SillyTurtleState::flying; }
    bool isHeld() const override { return state_ == SillyTurtleState::grabbed; }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override;
    // In flight an impulse replaces the velocity; at rest one long enough throws him.
    void applyContactImpulse(DesktopPoint impulse) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetDragFacing: +1 for a positive, -1 for a negative direction; 0 keeps the facing.
    void faceToward(double horizontalDirection) override;

protected:
    // The first facing comes from one draw of `systemRandom` (the system generator when empty).
    explicit SillyTurtleBody(const UnitRandom& systemRandom);

    static bool isRestingOnFloor(SillyTurtleState state) {
        return state == SillyTurtleState::idle || state == SillyTurtleState::walking;
    }
    // 0 to count-1, one step every frame duration; 0 for an elapsed time that gives no whole frame.
    static int wholeFramesModulo(double elapsed, double frameDuration, int count);
    // The share of a playback elapsed (0...1); 0 when it is not a number.
    static double playbackProgress(double elapsed, double playbackDuration);

    // Starts a flight with the thrown velocity; a broken estimate must not poison the flight, and a
    // sideways throw turns him.
    void beginFlight(DesktopPoint velocity);
    // One step of flight: gravity, then horizontal drag; answers the displacement.
    DesktopPoint stepFlight(double deltaTime, double gravity, double airDragPerSecond);

    // The walker rule's part of the current state (an action is one of his own).
    GlimmetWalkerRole walkerRole() const;

    SillyTurtleState state_ = SillyTurtleState::idle;
    DesktopPoint velocity_{};
    double facing_ = 1;
    bool isStandStillEnabled_ = false;
};

}  // namespace glimmets

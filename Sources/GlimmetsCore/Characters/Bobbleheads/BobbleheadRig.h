#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>
#include <optional>

namespace glimmets {

// Tuning of the head spring. Lengths are in the owner's canvas units (y up), speeds in units per
// second, angles in radians, times in seconds.
struct BobbleheadTuning {
    double springK = 0;         // translational stiffness (unit mass)
    double dampingC = 0;        // translational damping, per second
    double angularK = 0;        // angular stiffness
    double angularDamping = 0;  // angular damping, per second
    double maxOffsetX = 0;      // horizontal travel, both sides
    double maxOffsetY = 0;      // upward travel; also downward when maxOffsetDown is absent
    std::optional<double> maxOffsetDown;
    double maxAngle = 0;  // both sides
    double maxTapSpeed = 0;
    double maxReleaseSpeed = 0;
    double maxImpactSpeed = 0;
    double maxLinearSpeed = 0;
    double maxAngularImpulse = 0;  // both signs
    double maxAngularSpeed = 0;    // both signs
    double bodyAccelerationScale = 0;
    double sleepPositionEpsilon = 0;
    double sleepVelocityEpsilon = 0;
    double sleepAngleEpsilon = 0;
    double sleepAngularVelocityEpsilon = 0;
    double settleDuration = 0;  // how long every rest threshold must hold before the rig sleeps
    double maxDeltaTime = 0;    // longest time step integrated at once

    bool operator==(const BobbleheadTuning&) const = default;
};

enum class BobbleheadInteractionState : std::uint8_t { free, headHeld };

struct BobbleheadPose {
    DesktopPoint offset;  // head offset from its rest seat
    double angle = 0;     // radians
    bool isAsleep = true;
    BobbleheadInteractionState interactionState = BobbleheadInteractionState::free;

    // Zero offset and angle, asleep and free.
    static BobbleheadPose resting() { return BobbleheadPose{}; }

    bool operator==(const BobbleheadPose&) const = default;
};

// The damped spring that carries a head on a body: a plain value that its owner steps with each
// frame's delta time. It keeps the head inside the tuning's travel limits and falls asleep once
// everything has been still for the settle duration.
class BobbleheadRig {
public:
    explicit BobbleheadRig(BobbleheadTuning tuning);

    // Replacing the tuning takes effect at the next operation that clamps; nothing is re-clamped now.
    BobbleheadTuning tuning;

    double offsetX() const { return offsetX_; }
    double offsetY() const { return offsetY_; }
    double velocityX() const { return velocityX_; }
    double velocityY() const { return velocityY_; }
    double angle() const { return angle_; }
    double angularVelocity() const { return angularVelocity_; }
    bool isAsleep() const { return isAsleep_; }
    BobbleheadInteractionState interactionState() const { return interactionState_; }
    std::optional<double> heldTargetX() const { return heldTargetX_; }
    std::optional<double> heldTargetY() const { return heldTargetY_; }
    // Seconds the rest test has held without a break.
    double settleElapsed() const { return settleElapsed_; }

    BobbleheadPose pose() const;

    // Back to a new rig's state; the tuning stays.
    void reset();
    // Places the head (clamped) at a displacement from which it springs back.
    void seedPose(DesktopPoint offset, double angle);
    void tap(DesktopPoint impulse, double angularImpulse);
    void beginHeadDrag(DesktopPoint target);
    // Starts a hold when the head is not held yet.
    void updateHeadDrag(DesktopPoint target);
    // Nothing when the head is not held.
    void endHeadDrag(DesktopPoint releaseVelocity);
    // The body's acceleration over one step, felt by the head as inertia.
    void applyBodyAcceleration(DesktopPoint acceleration, double deltaTime);
    // Landings, walls and ceilings: like a tap, with the impact cap.
    void applyImpact(DesktopPoint impulse, double angularImpulse);
    // One semi-implicit Euler step of at most maxDeltaTime; non-finite or non-positive steps change nothing.
    BobbleheadPose step(double deltaTime);

    bool operator==(const BobbleheadRig&) const = default;

private:
    void addImpulse(DesktopPoint impulse, double cap, double angularImpulse);
    void holdAt(DesktopPoint target);
    void clampState();
    void integrateTranslation(double dt);
    void updateSleep(double dt);

    double offsetX_ = 0;
    double offsetY_ = 0;
    double velocityX_ = 0;
    double velocityY_ = 0;
    double angle_ = 0;
    double angularVelocity_ = 0;
    bool isAsleep_ = true;
    BobbleheadInteractionState interactionState_ = BobbleheadInteractionState::free;
    std::optional<double> heldTargetX_;
    std::optional<double> heldTargetY_;
    double settleElapsed_ = 0;
};

}  // namespace glimmets

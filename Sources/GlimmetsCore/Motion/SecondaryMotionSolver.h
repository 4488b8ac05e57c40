#pragma once

namespace glimmets {

// A damped angular spring around a rest angle; angles in the caller's unit, times in seconds.
struct SecondaryMotionProfile {
    double restAngle = 0;
    double stiffness = 0;
    double damping = 0;
    double ownerAccelerationGain = 0;
    double impulseGain = 0;
    double maxAngleOffset = 0;
    double maxAngularVelocity = 0;
    double settleAngleTolerance = 0;
    double settleVelocityTolerance = 0;
    double settleDuration = 0;

    SecondaryMotionProfile() = default;
    // Non-finite values become 0, and so do non-positive ones for every field but the rest angle
    // and the two gains. Later assignments to the fields are stored unchanged.
    SecondaryMotionProfile(double restAngle, double stiffness, double damping, double ownerAccelerationGain,
                           double impulseGain, double maxAngleOffset, double maxAngularVelocity,
                           double settleAngleTolerance, double settleVelocityTolerance, double settleDuration);

    bool operator==(const SecondaryMotionProfile&) const = default;
};

struct SecondaryMotionStimulus {
    double targetAngleOffset = 0;
    double angularAcceleration = 0;
    double angularImpulse = 0;

    SecondaryMotionStimulus() = default;
    SecondaryMotionStimulus(double targetAngleOffset, double angularAcceleration, double angularImpulse);

    static const SecondaryMotionStimulus none;

    bool operator==(const SecondaryMotionStimulus&) const = default;
};

inline const SecondaryMotionStimulus SecondaryMotionStimulus::none{};

struct SecondaryMotionState {
    double angle = 0;
    double angularVelocity = 0;
    bool isActive = false;  // false: asleep
    double settledElapsed = 0;

    SecondaryMotionState() = default;
    SecondaryMotionState(double angle, double angularVelocity, bool isActive, double settledElapsed);

    // Asleep at the rest angle (0 if that is not finite).
    static SecondaryMotionState atRest(const SecondaryMotionProfile& profile);
    void reset(const SecondaryMotionProfile& profile) { *this = atRest(profile); }

    bool operator==(const SecondaryMotionState&) const = default;
};

namespace SecondaryMotionSolver {

inline constexpr double maximumSubstep = 1.0 / 120.0;
// Longer frames are integrated as this much time.
inline constexpr double maximumDeltaTime = 0.05;

// Advances one link (semi-implicit Euler in sub-steps of at most `maximumSubstep`); a NaN angle or
// velocity is reset to rest first. Returns whether any field of the state changed.
bool step(SecondaryMotionState& state, const SecondaryMotionProfile& profile, const SecondaryMotionStimulus& stimulus,
          double deltaTime);

}  // namespace SecondaryMotionSolver

struct SecondaryMotionTwoLinkProfile {
    static constexpr double maximumCouplingMagnitude = 4;

    SecondaryMotionProfile parent;
    SecondaryMotionProfile child;
    double childParentAngleGain = 0;
    double childOwnerAccelerationScale = 0;
    double childImpulseScale = 0;

    SecondaryMotionTwoLinkProfile() = default;
    // Each coupling: 0 when not finite, otherwise bounded to ± maximumCouplingMagnitude.
    SecondaryMotionTwoLinkProfile(SecondaryMotionProfile parent, SecondaryMotionProfile child,
                                  double childParentAngleGain, double childOwnerAccelerationScale,
                                  double childImpulseScale);

    bool operator==(const SecondaryMotionTwoLinkProfile&) const = default;
};

struct SecondaryMotionTwoLinkState {
    SecondaryMotionState parent;
    SecondaryMotionState child;

    SecondaryMotionTwoLinkState() = default;
    explicit SecondaryMotionTwoLinkState(const SecondaryMotionTwoLinkProfile& profile);
    SecondaryMotionTwoLinkState(SecondaryMotionState parent, SecondaryMotionState child)
        : parent(parent), child(child) {}

    static SecondaryMotionTwoLinkState atRest(const SecondaryMotionTwoLinkProfile& profile) {
        return SecondaryMotionTwoLinkState(profile);
    }
    bool isActive() const { return parent.isActive || child.isActive; }
    void reset(const SecondaryMotionTwoLinkProfile& profile) { *this = atRest(profile); }

    bool operator==(const SecondaryMotionTwoLinkState&) const = default;
};

namespace SecondaryMotionTwoLinkSolver {

// Steps the parent with the whole stimulus, then the child toward the parent's swing.
bool step(SecondaryMotionTwoLinkState& state, const SecondaryMotionTwoLinkProfile& profile,
          const SecondaryMotionStimulus& stimulus, double deltaTime);

}  // namespace SecondaryMotionTwoLinkSolver

}  // namespace glimmets

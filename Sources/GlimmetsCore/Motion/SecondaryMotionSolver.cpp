/*
 * Sanitises profile, stimulus and state values so that non-finite inputs become zero and limits,
 * tolerances and durations are not negative. The one-link step drives a damped spring toward a
 * target angle held within maxAngleOffset of the rest angle, adding the owner drive and any
 * impulse, and puts the link to sleep once it has stayed within the settle tolerances for
 * settleDuration. The two-link step runs that same step on the parent, builds the child's stimulus
 * from the parent's new swing and scaled shares of the stimulus, then steps the child. Both steps
 * report whether any state field changed.
 */
#include "SecondaryMotionSolver.h"

#include <algorithm>
#include <cmath>

#include "MotionMath.h"

namespace glimmets {

namespace {

// A drive or impulse at or below this magnitude counts as none, so rounding residue neither wakes
// a sleeping link nor blocks settling.
constexpr double kStimulusEpsilon = 1e-9;

double boundedCoupling(double value) {
    // A non-finite coupling turns that channel off instead of driving it at a bound: 10 becomes 4,
    // but infinity becomes 0.
    if (!std::isfinite(value)) return 0;
    const double m = SecondaryMotionTwoLinkProfile::maximumCouplingMagnitude;
    return motion::bounded(value, -m, m);
}

}  // namespace

SecondaryMotionProfile::SecondaryMotionProfile(double restAngle, double stiffness, double damping,
                                               double ownerAccelerationGain, double impulseGain,
                                               double maxAngleOffset, double maxAngularVelocity,
                                               double settleAngleTolerance, double settleVelocityTolerance,
                                               double settleDuration)
    : restAngle(motion::finiteOrZero(restAngle)),
      stiffness(motion::positiveOrZero(stiffness)),
      damping(motion::positiveOrZero(damping)),
      ownerAccelerationGain(motion::finiteOrZero(ownerAccelerationGain)),
      impulseGain(motion::finiteOrZero(impulseGain)),
      maxAngleOffset(motion::positiveOrZero(maxAngleOffset)),
      maxAngularVelocity(motion::positiveOrZero(maxAngularVelocity)),
      settleAngleTolerance(motion::positiveOrZero(settleAngleTolerance)),
      settleVelocityTolerance(motion::positiveOrZero(settleVelocityTolerance)),
      settleDuration(motion::positiveOrZero(settleDuration)) {}

// Each channel is zeroed on its own, so one bad channel leaves the others working.
SecondaryMotionStimulus::SecondaryMotionStimulus(double targetAngleOffset, double angularAcceleration,
                                                 double angularImpulse)
    : targetAngleOffset(motion::finiteOrZero(targetAngleOffset)),
      angularAcceleration(motion::finiteOrZero(angularAcceleration)),
      angularImpulse(motion::finiteOrZero(angularImpulse)) {}

SecondaryMotionState::SecondaryMotionState(double angle, double angularVelocity, bool isActive,
                                           double settledElapsed)
    : angle(motion::finiteOrZero(angle)),
      angularVelocity(motion::finiteOrZero(angularVelocity)),
      isActive(isActive),
      settledElapsed(motion::positiveOrZero(settledElapsed)) {}

SecondaryMotionState SecondaryMotionState::atRest(const SecondaryMotionProfile& profile) {
    // The profile's fields can be assigned after construction without checks, so the rest angle is
    // sanitised again here.
    return SecondaryMotionState(motion::finiteOrZero(profile.restAngle), 0, false, 0);
}

bool SecondaryMotionSolver::step(SecondaryMotionState& state, const SecondaryMotionProfile& profile,
                                 const SecondaryMotionStimulus& stimulus, double deltaTime) {
    // This snapshot is compared at the end, so a change in isActive or settledElapsed alone also
    // counts as a change.
    const SecondaryMotionState before = state;
    const double rest = motion::finiteOrZero(profile.restAngle);
    // Example: rest 0.2 and maxAngleOffset 0.5 give the range [-0.3, 0.7], and a target offset of
    // 1 is bounded to 0.7. A zero offset pins the link to its rest angle.
    const double lower = rest - profile.maxAngleOffset;
    const double upper = rest + profile.maxAngleOffset;
    const double maxVelocity = profile.maxAngularVelocity;
    const double target = motion::bounded(rest + motion::finiteOrZero(stimulus.targetAngleOffset), lower, upper);

    // This repair comes after the snapshot, and a NaN snapshot never compares equal, so a repaired
    // state always reports a change.
    if (!std::isfinite(state.angle) || !std::isfinite(state.angularVelocity)) state.reset(profile);

    // The products are sanitised again because a product such as infinity times 0 is NaN.
    const double impulse = motion::finiteOrZero(stimulus.angularImpulse * profile.impulseGain);
    const double drive = motion::finiteOrZero(stimulus.angularAcceleration * profile.ownerAccelerationGain);

    bool wake = false;
    // An impulse changes the velocity at once, bounded to the speed limit. Without one, the link
    // still wakes for a drive, a distance from the target or a speed beyond the settle tolerances.
    if (std::fabs(impulse) > kStimulusEpsilon) {
        state.angularVelocity = motion::bounded(state.angularVelocity + impulse, -maxVelocity, maxVelocity);
        wake = true;
    } else if (std::fabs(drive) > kStimulusEpsilon || std::fabs(target - state.angle) > profile.settleAngleTolerance ||
               std::fabs(state.angularVelocity) > profile.settleVelocityTolerance) {
        wake = true;
    }
    if (wake) {
        state.isActive = true;
        state.settledElapsed = 0;
    } else if (!state.isActive) {
        return !(state == before);
    }

    // A zero, negative or NaN deltaTime skips integration but keeps any wake-up applied above.
    if (deltaTime > 0) {
        const double dt = std::min(deltaTime, maximumDeltaTime);
        // Example: deltaTime 0.03 gives ceil(3.6) = 4 sub-steps of 0.0075 s. A frame of 0.2 s is
        // integrated as only 0.05 s.
        const int substeps = std::max(1, static_cast<int>(std::ceil(dt / maximumSubstep)));
        const double h = dt / substeps;
        double angle = state.angle;
        double velocity = state.angularVelocity;
        for (int i = 0; i < substeps; ++i) {
            // The angle below uses the velocity just updated from this acceleration.
            const double acceleration = profile.stiffness * (target - angle) - profile.damping * velocity + drive;
            velocity = motion::bounded(velocity + h * acceleration, -maxVelocity, maxVelocity);
            angle = motion::bounded(angle + h * velocity, lower, upper);
            // Outward speed is dropped at a bound, so the link does not keep pressing against the
            // limit and can spring back in the next sub-step.
            if ((angle == lower && velocity < 0) || (angle == upper && velocity > 0)) velocity = 0;
        }
        state.angle = angle;
        state.angularVelocity = velocity;

        // A drive still above epsilon keeps the link awake even when it is held still within
        // tolerance.
        const bool settled = std::fabs(angle - target) <= profile.settleAngleTolerance &&
                             std::fabs(velocity) <= profile.settleVelocityTolerance &&
                             std::fabs(drive) <= kStimulusEpsilon;
        if (settled) {
            // Settling time adds up only over consecutive settled frames. Example: with
            // settleDuration 0.1 and 0.05 s frames, the link sleeps on the second settled frame,
            // snapped exactly to its target.
            state.settledElapsed += dt;
            if (state.settledElapsed >= profile.settleDuration) {
                state.angle = target;
                state.angularVelocity = 0;
                state.isActive = false;
                state.settledElapsed = 0;
            }
        } else {
            // Any frame that is not settled restarts the count.
            state.settledElapsed = 0;
        }
    }
    return !(state == before);
}

SecondaryMotionTwoLinkProfile::SecondaryMotionTwoLinkProfile(SecondaryMotionProfile parent,
                                                             SecondaryMotionProfile child,
                                                             double childParentAngleGain,
                                                             double childOwnerAccelerationScale,
                                                             double childImpulseScale)
    : parent(parent),
      child(child),
      childParentAngleGain(boundedCoupling(childParentAngleGain)),
      childOwnerAccelerationScale(boundedCoupling(childOwnerAccelerationScale)),
      childImpulseScale(boundedCoupling(childImpulseScale)) {}

SecondaryMotionTwoLinkState::SecondaryMotionTwoLinkState(const SecondaryMotionTwoLinkProfile& profile)
    : parent(SecondaryMotionState::atRest(profile.parent)), child(SecondaryMotionState::atRest(profile.child)) {}

bool SecondaryMotionTwoLinkSolver::step(SecondaryMotionTwoLinkState& state, const SecondaryMotionTwoLinkProfile& profile,
                                        const SecondaryMotionStimulus& stimulus, double deltaTime) {
    // The parent goes first, so the child follows the parent's angle from this same frame.
    const bool parentChanged = SecondaryMotionSolver::step(state.parent, profile.parent, stimulus, deltaTime);
    SecondaryMotionStimulus childStimulus;
    // Example: parent rest 0, parent angle 0.3 and gain -1.5 give a child target offset of -0.45.
    // The child's step then bounds it by the child's own offset limit.
    childStimulus.targetAngleOffset = motion::finiteOrZero(
        (state.parent.angle - profile.parent.restAngle) * profile.childParentAngleGain);
    // The child also receives scaled shares of the owner drive and impulse, and its own profile
    // gains are applied on top of these.
    childStimulus.angularAcceleration =
        motion::finiteOrZero(stimulus.angularAcceleration * profile.childOwnerAccelerationScale);
    childStimulus.angularImpulse = motion::finiteOrZero(stimulus.angularImpulse * profile.childImpulseScale);
    const bool childChanged = SecondaryMotionSolver::step(state.child, profile.child, childStimulus, deltaTime);
    // Both links are already stepped before this test, so the child advances even when the parent
    // did not change.
    return parentChanged || childChanged;
}

}  // namespace glimmets

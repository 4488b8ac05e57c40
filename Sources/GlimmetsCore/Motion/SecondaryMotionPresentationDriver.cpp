/*
 * Turns a moving owner's origin into velocity and acceleration by finite differences, then
 * projects the acceleration onto a bounded angular acceleration. The sampler needs two accepted
 * samples for a velocity and three for an acceleration. A non-finite origin, a non-positive step
 * or a missing previous origin yields the zero sample and restarts the differences. The projection
 * weighs horizontal and vertical acceleration by separate gains.
 */
#include "SecondaryMotionPresentationDriver.h"

#include <algorithm>
#include <cmath>

#include "MotionMath.h"

namespace glimmets {

namespace {
DesktopPoint finiteComponents(DesktopPoint p) { return DesktopPoint{motion::finiteOrZero(p.x), motion::finiteOrZero(p.y)}; }
}  // namespace

SecondaryMotionOwnerSample::SecondaryMotionOwnerSample(DesktopPoint velocity, DesktopPoint acceleration)
    : velocity(finiteComponents(velocity)), acceleration(finiteComponents(acceleration)) {}

void SecondaryMotionOwnerSampler::reset(std::optional<DesktopPoint> origin) {
    // A non-finite origin is dropped rather than stored, so the next sample starts over.
    if (origin && motion::isFinite(*origin)) {
        previousOrigin_ = origin;
    } else {
        previousOrigin_.reset();
    }
    previousVelocity_.reset();
}

SecondaryMotionOwnerSample SecondaryMotionOwnerSampler::sample(DesktopPoint origin, double deltaTime) {
    if (!motion::isFinite(origin)) {
        previousOrigin_.reset();
        previousVelocity_.reset();
        return SecondaryMotionOwnerSample::zero;
    }
    // A NaN deltaTime also lands here. The origin is still kept as the reference for the next
    // step.
    if (!(deltaTime > 0) || !previousOrigin_) {
        previousOrigin_ = origin;
        previousVelocity_.reset();
        return SecondaryMotionOwnerSample::zero;
    }
    // dt is capped at the solver's maximum, so a longer pause is measured as if it had lasted only
    // that long, which raises the computed velocity.
    const double dt = std::min(deltaTime, SecondaryMotionSolver::maximumDeltaTime);
    const DesktopPoint velocity{(origin.x - previousOrigin_->x) / dt, (origin.y - previousOrigin_->y) / dt};
    DesktopPoint acceleration;
    if (previousVelocity_) {
        // Acceleration needs the previous step's velocity, so the first moving step reports zero
        // acceleration.
        acceleration = DesktopPoint{(velocity.x - previousVelocity_->x) / dt, (velocity.y - previousVelocity_->y) / dt};
    }
    previousOrigin_ = origin;
    previousVelocity_ = velocity;
    return SecondaryMotionOwnerSample(velocity, acceleration);
}

SecondaryMotionKinematicProjection::SecondaryMotionKinematicProjection(double horizontalAccelerationGain,
                                                                       double verticalAccelerationGain,
                                                                       double maxAngularAcceleration)
    : horizontalAccelerationGain(motion::finiteOrZero(horizontalAccelerationGain)),
      verticalAccelerationGain(motion::finiteOrZero(verticalAccelerationGain)),
      maxAngularAcceleration(motion::positiveOrZero(maxAngularAcceleration)) {}

double SecondaryMotionKinematicProjection::angularAcceleration(const SecondaryMotionOwnerSample& sample) const {
    const double raw = sample.acceleration.x * horizontalAccelerationGain +
                       sample.acceleration.y * verticalAccelerationGain;
    // For example, acceleration (100, -50) with gains 0.02 and 0.01 gives 2 - 0.5 = 1.5, which is
    // then bounded to plus or minus the limit.
    return motion::bounded(raw, -maxAngularAcceleration, maxAngularAcceleration);
}

}  // namespace glimmets

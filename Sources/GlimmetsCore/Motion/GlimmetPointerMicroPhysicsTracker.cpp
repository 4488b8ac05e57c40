/*
 * Derives a smoothed, capped pointer velocity from successive timestamped positions. sample
 * compares each position with the one stored by remember. A non-finite input empties the tracker.
 * A new continuity token, or a step that comes too soon, too late or goes too far, starts a fresh
 * run with no velocity. Otherwise the raw velocity is blended with the previous smoothed one and
 * capped at the maximum speed. Every call with finite input stores its position, time and token,
 * so the next call measures from there.
 */
#include "GlimmetPointerMicroPhysicsTracker.h"

#include <cmath>

#include "MotionMath.h"

namespace glimmets {

GlimmetPointerMicroPhysicsTuning::GlimmetPointerMicroPhysicsTuning(double minimumSampleInterval,
                                                                   double maximumContinuousGap,
                                                                   double maximumContinuousDistance,
                                                                   double maximumSpeed,
                                                                   double velocitySmoothingFactor)
    : minimumSampleInterval(motion::nonNegativeOrZero(minimumSampleInterval)),
      maximumContinuousDistance(motion::nonNegativeOrZero(maximumContinuousDistance)),
      maximumSpeed(motion::nonNegativeOrZero(maximumSpeed)) {
    // The gap is never shorter than the minimum interval, so a continuous step always has a window
    // to fall in. A NaN gap fails the comparison and becomes the minimum.
    this->maximumContinuousGap = maximumContinuousGap >= this->minimumSampleInterval
                                     ? maximumContinuousGap
                                     : this->minimumSampleInterval;
    // A NaN weight means no smoothing rather than a velocity frozen at its first value.
    if (std::isnan(velocitySmoothingFactor)) {
        this->velocitySmoothingFactor = 1;
    } else {
        // 1 uses only the newest raw velocity; 0 would keep the first velocity of a run forever.
        this->velocitySmoothingFactor = motion::bounded(velocitySmoothingFactor, 0, 1);
    }
}

GlimmetPointerMicroPhysicsSample::GlimmetPointerMicroPhysicsSample(DesktopPoint position,
                                                                   std::optional<DesktopPoint> previousPosition,
                                                                   double deltaTime, DesktopPoint velocity,
                                                                   bool isContinuous,
                                                                   std::uint64_t continuityToken)
    : position(position),
      previousPosition(previousPosition),
      deltaTime(motion::nonNegativeOrZero(deltaTime)),
      velocity(velocity),
      isContinuous(isContinuous),
      continuityToken(continuityToken) {}

double GlimmetPointerMicroPhysicsSample::speed() const { return std::hypot(velocity.x, velocity.y); }

void GlimmetPointerMicroPhysicsTracker::reset() {
    // Clearing the token too means the next sample starts a new run, whatever token it carries.
    previousPosition_.reset();
    previousTimestamp_.reset();
    previousVelocity_.reset();
    previousToken_.reset();
}

void GlimmetPointerMicroPhysicsTracker::remember(DesktopPoint position, double timestamp, std::uint64_t token,
                                                 std::optional<DesktopPoint> velocity) {
    previousPosition_ = position;
    previousTimestamp_ = timestamp;
    previousToken_ = token;
    previousVelocity_ = velocity;
}

std::optional<GlimmetPointerMicroPhysicsSample> GlimmetPointerMicroPhysicsTracker::sample(
    DesktopPoint position, double timestamp, std::uint64_t continuityToken) {
    if (!motion::isFinite(position) || !std::isfinite(timestamp)) {
        reset();
        return std::nullopt;
    }
    // This is the first sample after a reset or a token change. It becomes the start of a run with
    // zero delta time and no velocity.
    if (!previousPosition_ || !previousTimestamp_ || !previousToken_ || *previousToken_ != continuityToken) {
        remember(position, timestamp, continuityToken, std::nullopt);
        return GlimmetPointerMicroPhysicsSample(position, std::nullopt, 0, {}, false, continuityToken);
    }

    const DesktopPoint before = *previousPosition_;
    const double dt = timestamp - *previousTimestamp_;
    const DesktopPoint step{position.x - before.x, position.y - before.y};
    const double distance = std::hypot(step.x, step.y);

    // A break still makes this position the reference and drops the previous velocity. Time
    // running backwards gives a negative dt, which fails the minimum and is reported as 0 by the
    // sample constructor.
    if (tuning.minimumSampleInterval > dt || dt > tuning.maximumContinuousGap ||
        !(distance <= tuning.maximumContinuousDistance)) {
        remember(position, timestamp, continuityToken, std::nullopt);
        return GlimmetPointerMicroPhysicsSample(position, std::nullopt, dt, {}, false, continuityToken);
    }

    // With a minimum interval of 0, a zero dt can give infinite or NaN components here;
    // boundedVelocity turns these into 0.
    DesktopPoint v{step.x / dt, step.y / dt};
    if (previousVelocity_) {
        const double s = tuning.velocitySmoothingFactor;
        // Exponential smoothing. With s = 0.25, a raw 400 pt/s after a previous 200 pt/s gives
        // 0.25 * 400 + 0.75 * 200 = 250 pt/s.
        v = DesktopPoint{v.x * s + previousVelocity_->x * (1 - s), v.y * s + previousVelocity_->y * (1 - s)};
    }
    // The cap is applied after smoothing, and the capped value is what the next step blends with.
    v = motion::boundedVelocity(v, tuning.maximumSpeed);
    remember(position, timestamp, continuityToken, v);
    return GlimmetPointerMicroPhysicsSample(position, before, dt, v, true, continuityToken);
}

}  // namespace glimmets

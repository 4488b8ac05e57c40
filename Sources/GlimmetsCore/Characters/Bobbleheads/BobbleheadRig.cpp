/*
 * Integrates the damped spring that carries the head and keeps the rig's state inside the tuning's
 * limits. Inputs first replace non-finite numbers with zero, wake the rig and restart the settle
 * timer. Most then end in clampState(); seedPose and holdAt clamp their targets directly. step()
 * pins a held head to its target, or else integrates translation and then rotation, clamps, and
 * updates sleep. The rig sleeps only after all six rest tests have held for settleDuration, and
 * going to sleep snaps the state to exact zeros.
 */
#include "BobbleheadRig.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glimmets {

namespace {

// lo when v <= lo, hi when v > hi, otherwise v.
double clamped(double v, double lo, double hi) {
    // A NaN v fails both tests and comes back unchanged, which is why outside input goes through
    // finite() first.
    if (v <= lo) return lo;
    if (v > hi) return hi;
    return v;
}

// Shorter than m, same direction; a zero vector stays as it is.
DesktopPoint capped(DesktopPoint v, double m) {
    const double length = std::hypot(v.x, v.y);
    // For v = (6, 8) and m = 5 the length is 10, giving (3, 4); the length > 0 test keeps a zero
    // vector from being divided when m is negative.
    if (length > m && length > 0) return DesktopPoint{v.x * m / length, v.y * m / length};
    return v;
}

// Outside input that is not a number would leave the head off its limits for good; it counts as zero.
double finite(double v) { return std::isfinite(v) ? v : 0; }
DesktopPoint finite(DesktopPoint v) { return DesktopPoint{finite(v.x), finite(v.y)}; }

// The lower limit is negative: maxOffsetDown when set, otherwise maxOffsetY mirrored, so
// maxOffsetY 12 gives −12.
double lowerY(const BobbleheadTuning& tuning) { return -tuning.maxOffsetDown.value_or(tuning.maxOffsetY); }

}  // namespace

BobbleheadRig::BobbleheadRig(BobbleheadTuning tuning) : tuning(std::move(tuning)) {}

BobbleheadPose BobbleheadRig::pose() const {
    return BobbleheadPose{DesktopPoint{offsetX_, offsetY_}, angle_, isAsleep_, interactionState_};
}

// Rebuilding with the current tuning returns the rig to asleep, free, unheld and all zeros.
void BobbleheadRig::reset() { *this = BobbleheadRig(tuning); }

// Drops any hold and leaves the rig awake with zero velocities, so the next step springs back from
// the clamped displacement.
void BobbleheadRig::seedPose(DesktopPoint offset, double angle) {
    offset = finite(offset);
    isAsleep_ = false;
    interactionState_ = BobbleheadInteractionState::free;
    heldTargetX_.reset();
    heldTargetY_.reset();
    offsetX_ = clamped(offset.x, -tuning.maxOffsetX, tuning.maxOffsetX);
    offsetY_ = clamped(offset.y, lowerY(tuning), tuning.maxOffsetY);
    angle_ = clamped(finite(angle), -tuning.maxAngle, tuning.maxAngle);
    velocityX_ = velocityY_ = angularVelocity_ = 0;
    settleElapsed_ = 0;
}

// The linear kick is capped by length and the angular kick is clamped on its own. clampState then
// applies maxLinearSpeed to the summed velocity, so a kick of (30, 40) under a cap of 25 adds (15,
// 20).
void BobbleheadRig::addImpulse(DesktopPoint impulse, double cap, double angularImpulse) {
    isAsleep_ = false;
    settleElapsed_ = 0;
    const DesktopPoint kick = capped(finite(impulse), cap);
    velocityX_ += kick.x;
    velocityY_ += kick.y;
    angularVelocity_ += clamped(finite(angularImpulse), -tuning.maxAngularImpulse, tuning.maxAngularImpulse);
    clampState();
}

void BobbleheadRig::tap(DesktopPoint impulse, double angularImpulse) {
    addImpulse(impulse, tuning.maxTapSpeed, angularImpulse);
}

void BobbleheadRig::applyImpact(DesktopPoint impulse, double angularImpulse) {
    addImpulse(impulse, tuning.maxImpactSpeed, angularImpulse);
}

// Moves the head onto the clamped target and zeroes only the linear velocity. The clamped target
// is kept so that step() can re-pin it each frame.
void BobbleheadRig::holdAt(DesktopPoint target) {
    target = finite(target);
    isAsleep_ = false;
    settleElapsed_ = 0;
    heldTargetX_ = clamped(target.x, -tuning.maxOffsetX, tuning.maxOffsetX);
    heldTargetY_ = clamped(target.y, lowerY(tuning), tuning.maxOffsetY);
    offsetX_ = *heldTargetX_;
    offsetY_ = *heldTargetY_;
    velocityX_ = velocityY_ = 0;
}

// The state is set before holdAt, and the spin is stopped as well, so a held head never turns.
void BobbleheadRig::beginHeadDrag(DesktopPoint target) {
    interactionState_ = BobbleheadInteractionState::headHeld;
    holdAt(target);
    angularVelocity_ = 0;
}

void BobbleheadRig::updateHeadDrag(DesktopPoint target) {
    if (interactionState_ != BobbleheadInteractionState::headHeld) {
        beginHeadDrag(target);
        return;
    }
    holdAt(target);
}

// The release velocity replaces the linear velocity rather than adding to it.
void BobbleheadRig::endHeadDrag(DesktopPoint releaseVelocity) {
    if (interactionState_ != BobbleheadInteractionState::headHeld) return;
    heldTargetX_.reset();
    heldTargetY_.reset();
    isAsleep_ = false;
    interactionState_ = BobbleheadInteractionState::free;
    settleElapsed_ = 0;
    const DesktopPoint velocity = capped(finite(releaseVelocity), tuning.maxReleaseSpeed);
    velocityX_ = velocity.x;
    velocityY_ = velocity.y;
    clampState();
}

// The head lags the body: accelerating the body at +100 in x with scale 0.5 over 0.02 s adds −1 to
// velocityX.
void BobbleheadRig::applyBodyAcceleration(DesktopPoint acceleration, double deltaTime) {
    if (!std::isfinite(deltaTime)) return;
    const double dt = std::min(std::max(deltaTime, 0.0), tuning.maxDeltaTime);
    if (!(dt > 0)) return;
    acceleration = finite(acceleration);
    isAsleep_ = false;
    settleElapsed_ = 0;
    velocityX_ -= acceleration.x * tuning.bodyAccelerationScale * dt;
    velocityY_ -= acceleration.y * tuning.bodyAccelerationScale * dt;
    clampState();
}

BobbleheadPose BobbleheadRig::step(double deltaTime) {
    if (!std::isfinite(deltaTime)) return pose();
    // A step longer than maxDeltaTime is cut, not divided: 0.5 s with a maximum of 0.05 integrates
    // only 0.05 s.
    const double dt = std::min(std::max(deltaTime, 0.0), tuning.maxDeltaTime);
    if (!(dt > 0)) return pose();

    // clampState here brings the pinned offset inside any tuning changed since the hold began.
    if (interactionState_ == BobbleheadInteractionState::headHeld) {
        if (heldTargetX_ && heldTargetY_) {
            offsetX_ = *heldTargetX_;
            offsetY_ = *heldTargetY_;
        }
        velocityX_ = velocityY_ = angularVelocity_ = 0;
        clampState();
        settleElapsed_ = 0;
        isAsleep_ = false;
        return pose();
    }
    // A sleeping rig stays put until an input wakes it.
    if (isAsleep_) return pose();

    // Velocity is updated before position on each axis, which is what makes the step
    // semi-implicit.
    integrateTranslation(dt);
    angularVelocity_ += (-tuning.angularK * angle_ - tuning.angularDamping * angularVelocity_) * dt;
    angle_ += angularVelocity_ * dt;
    clampState();
    // Sleep is judged on the clamped state.
    updateSleep(dt);
    return pose();
}

// The order is observable: speeds are capped before a limit stops its axis.
void BobbleheadRig::clampState() {
    const DesktopPoint velocity = capped(DesktopPoint{velocityX_, velocityY_}, tuning.maxLinearSpeed);
    velocityX_ = velocity.x;
    velocityY_ = velocity.y;
    angularVelocity_ = clamped(angularVelocity_, -tuning.maxAngularSpeed, tuning.maxAngularSpeed);

    // A limit stops only its own axis: offsetX 14 under a limit of 10 becomes 10 with velocityX 0,
    // while velocityY is kept.
    const double x = clamped(offsetX_, -tuning.maxOffsetX, tuning.maxOffsetX);
    if (x != offsetX_) {
        offsetX_ = x;
        velocityX_ = 0;
    }
    const double y = clamped(offsetY_, lowerY(tuning), tuning.maxOffsetY);
    if (y != offsetY_) {
        offsetY_ = y;
        velocityY_ = 0;
    }
    const double a = clamped(angle_, -tuning.maxAngle, tuning.maxAngle);
    if (a != angle_) {
        angle_ = a;
        angularVelocity_ = 0;
    }
}

void BobbleheadRig::integrateTranslation(double dt) {
    // With springK 100, dampingC 10, offset 2, velocity 0 and dt 0.01, the velocity becomes −2 and
    // the offset 1.98.
    velocityX_ += (-tuning.springK * offsetX_ - tuning.dampingC * velocityX_) * dt;
    offsetX_ += velocityX_ * dt;
    velocityY_ += (-tuning.springK * offsetY_ - tuning.dampingC * velocityY_) * dt;
    offsetY_ += velocityY_ * dt;
}

void BobbleheadRig::updateSleep(double dt) {
    const bool atRest = std::fabs(offsetX_) <= tuning.sleepPositionEpsilon &&
                        std::fabs(offsetY_) <= tuning.sleepPositionEpsilon &&
                        std::fabs(velocityX_) <= tuning.sleepVelocityEpsilon &&
                        std::fabs(velocityY_) <= tuning.sleepVelocityEpsilon &&
                        std::fabs(angle_) <= tuning.sleepAngleEpsilon &&
                        std::fabs(angularVelocity_) <= tuning.sleepAngularVelocityEpsilon;
    // Any failed test restarts the timer, so the stillness must be unbroken.
    if (!atRest) {
        settleElapsed_ = 0;
        return;
    }
    settleElapsed_ += dt;
    // Zeroing the state on sleep makes the resting pose exact, not merely within the epsilons.
    if (settleElapsed_ >= tuning.settleDuration) {
        isAsleep_ = true;
        settleElapsed_ = 0;
        offsetX_ = offsetY_ = velocityX_ = velocityY_ = angle_ = angularVelocity_ = 0;
    }
}

}  // namespace glimmets

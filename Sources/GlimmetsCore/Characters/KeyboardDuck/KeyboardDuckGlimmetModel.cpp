/*
 * Runs the desktop duck's body one host frame at a time. The host calls step for a displacement,
 * reports side, ceiling and floor contacts through the hit and land calls, and moves the duck with
 * grab, release and impulses. The state, the sitting flag and the sit clock together decide
 * whether the duck walks. Stand Still and an outside holding pose keep it in place on the ground,
 * while the blink and mood cycles advance within step. The landing state lasts one step and then
 * starts a sit.
 */
#include "Characters/KeyboardDuck/KeyboardDuckGlimmetModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Motion/GlimmetBodyMotion.h"
#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glimmets {

namespace {

using State = KeyboardDuckGlimmetState;

bool standsOrWalks(State state) { return state == State::idle || state == State::walking; }

}  // namespace

KeyboardDuckGlimmetModel::KeyboardDuckGlimmetModel(const KeyboardDuckGlimmetTuning& tuning,
                                                   std::function<double()> standStillIntervalRandom,
                                                   std::function<double()> unitRandom,
                                                   std::function<double()> blinkOpenInterval)
    : tuning_(tuning),
      ambientBlink_(tuning.ambientBlink, std::move(blinkOpenInterval)),
      standStillIntervalRandom_(std::move(standStillIntervalRandom)),
      unitRandom_(std::move(unitRandom)) {}

bool KeyboardDuckGlimmetModel::wantsGroundMotion() const {
    return state_ == State::walking && !isSitting_ && !isStandStillEnabled_ && isFreeReactionPose(reactionPose_);
}

GlimmetPresentation KeyboardDuckGlimmetModel::presentation() const {
    const bool landing = state_ == State::landing;
    return {false, landing, landing ? 1.0 : 0.0};
}

GlimmetActivityClass KeyboardDuckGlimmetModel::simulationActivityClass() const {
    // Held and flying ducks need every frame. A duck that is really walking is active, and
    // anything else is idle.
    if (state_ == State::grabbed || state_ == State::airborne) return GlimmetActivityClass::realtime;
    return wantsGroundMotion() ? GlimmetActivityClass::active : GlimmetActivityClass::idle;
}

void KeyboardDuckGlimmetModel::grab() {
    state_ = State::grabbed;
    isSitting_ = false;
    sitElapsed_ = 0;
    velocity_ = {};
}

void KeyboardDuckGlimmetModel::release(DesktopPoint velocity) {
    // A release with no horizontal speed keeps the current facing.
    if (velocity.x > 0) facing_ = 1;
    if (velocity.x < 0) facing_ = -1;
    takeOff(velocity);
}

void KeyboardDuckGlimmetModel::fall() { takeOff({}); }

void KeyboardDuckGlimmetModel::takeOff(DesktopPoint velocity) {
    velocity_ = velocity;
    state_ = State::airborne;
    isSitting_ = false;
    sitElapsed_ = 0;
}

void KeyboardDuckGlimmetModel::applyContactImpulse(DesktopPoint impulse) {
    if (state_ == State::grabbed) return;
    if (state_ == State::airborne) {
        // In flight the impulse replaces the velocity outright; it is not added to it.
        velocity_ = impulse;
        return;
    }
    const double length = std::hypot(impulse.x, impulse.y);
    // A NaN, infinite or too-small impulse leaves a grounded duck where it is. A stronger one
    // throws it as a release would, facing the way of the push.
    if (!std::isfinite(length) || length < minimumContactImpulse) return;
    release(impulse);
}

DesktopPoint KeyboardDuckGlimmetModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // A zero step advances nothing, including the blink and the mood cycle.
    if (dt == 0) return {};

    // The blink runs only while calm and outside Stand Still, and the mood cycle only while calm
    // and in Stand Still, so the two never advance together.
    const bool calm = reactionPose_ == KeyboardDuckReactionPose::idle && standsOrWalks(state_);
    ambientBlink_.step(dt, calm && !isStandStillEnabled_);
    eyesClosed_ = ambientBlink_.eyesClosed();
    if (calm && isStandStillEnabled_) {
        if (standStillCycle_.advance(dt, [this] { return drawMoodInterval(); })) standStillMood_ = standStillCycle_.mood;
    }

    switch (state_) {
    case State::airborne:
        return GlimmetBodyMotion::flightStep(velocity_, dt, tuning_.gravity, tuning_.airDragPerSecond);
    case State::landing:
        // The landing pose lasts exactly one host frame.
        state_ = State::idle;
        // Every landing ends in a fresh sit, which must last sitDuration before the duck walks
        // again.
        isSitting_ = true;
        sitElapsed_ = 0;
        velocity_ = {};
        return {};
    case State::grabbed: return {};
    case State::idle:
    case State::walking: return stepOnTheGround(dt);
    }
    return {};
}

DesktopPoint KeyboardDuckGlimmetModel::stepOnTheGround(double dt) {
    const bool freePose = isFreeReactionPose(reactionPose_);
    if (isStandStillEnabled_) {
        if (state_ == State::walking && freePose) {
            state_ = State::idle;
            isSitting_ = true;
        }
        return {};
    }
    if (!isSitting_ && freePose) {
        state_ = State::walking;
        // For example, 48 points/s over a 1/60 s frame while facing -1 gives a step of -0.8
        // points.
        return {dt * tuning_.walkSpeed * facing_, 0};
    }
    // Sitting, or holding a pose: the sit counts on, and ends only once the pose is free again.
    sitElapsed_ += dt;
    // The sit ends only when the pose is free and sitDuration has passed (2.2 s with the species
    // tuning), even if a pose held it longer.
    if (freePose && sitElapsed_ >= tuning_.sitDuration) {
        isSitting_ = false;
        sitElapsed_ = 0;
        state_ = State::walking;
        const double unit = unitRandom_ ? unitRandom_() : motion::systemUnitRandom();
        // Draws below 0.5 face left, so a uniform [0, 1) draw picks each side evenly.
        facing_ = unit < 0.5 ? -1 : 1;
    }
    return {};
}

double KeyboardDuckGlimmetModel::drawMoodInterval() {
    if (standStillIntervalRandom_) return standStillIntervalRandom_();
    return motion::drawFromRange(tuning_.standStill.minMoodInterval, tuning_.standStill.maxMoodInterval,
                                 motion::systemUnitRandom());
}

void KeyboardDuckGlimmetModel::hitHorizontalBoundary() {
    if (state_ == State::walking) {
        // A walker turns on the spot. A flyer keeps wallBounce of its speed, reversed, so 400
        // points/s at 0.35 comes back as -140.
        facing_ = -facing_;
    } else if (state_ == State::airborne) {
        velocity_.x = -(tuning_.wallBounce * velocity_.x);
    }
}

void KeyboardDuckGlimmetModel::hitCeiling() {
    // Only upward motion bounces here, so a duck that is already falling is never pushed upward.
    if (state_ == State::airborne && velocity_.y > 0) velocity_.y = -(velocity_.y * tuning_.ceilingBounce);
}

void KeyboardDuckGlimmetModel::land() {
    if (state_ != State::airborne) return;
    // A fast impact bounces up with landingBounce of its speed, so -300 at 0.32 becomes 96. Below
    // minimumBounceSpeed (170 for the species) the duck stops and lands.
    if (std::fabs(velocity_.y) >= tuning_.minimumBounceSpeed) {
        velocity_.y = std::fabs(velocity_.y) * tuning_.landingBounce;
        return;
    }
    velocity_ = {};
    state_ = State::landing;
}

void KeyboardDuckGlimmetModel::faceToward(double horizontalDirection) {
    facing_ = GlimmetDragFacing::strictFacing(static_cast<int>(facing_), horizontalDirection);
}

void KeyboardDuckGlimmetModel::setStandStillEnabled(bool enabled) {
    // Repeating the current setting does nothing, so the mood cycle is not redrawn.
    if (enabled == isStandStillEnabled_) return;
    isStandStillEnabled_ = enabled;
    sitElapsed_ = 0;
    // Turning the mode on seats the duck and seeds a new mood interval. Turning it off sends the
    // duck walking at once, with no sit first.
    if (enabled) {
        state_ = State::idle;
        isSitting_ = true;
        standStillCycle_.reset(drawMoodInterval());
        standStillMood_ = standStillCycle_.mood;
    } else {
        state_ = State::walking;
        isSitting_ = false;
    }
}

void KeyboardDuckGlimmetModel::setReactionPose(KeyboardDuckReactionPose pose) {
    reactionPose_ = pose;
    // Only a walking duck is stopped here; a duck already sitting keeps its sit clock.
    if (!isFreeReactionPose(pose) && state_ == State::walking) {
        isSitting_ = true;
        sitElapsed_ = 0;
    }
}

}  // namespace glimmets

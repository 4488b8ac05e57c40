#include "Characters/PetsMarmalade/PetModel.h"

#include "Characters/PetsMarmalade/PetAnimationClips.h"
#include "Hosting/GlimmetHostTick.h"
#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// The most time a throttled host gathers for one step: the slowest cadence plus one clamped frame.
const double longestGatheredStep =
    GlimmetSimulationCadence::minSimulationInterval(GlimmetActivityClass::sleeping) + GlimmetHostTick::maxDeltaTime;

}  // namespace

GlimmetPresentation PetModel::presentation() const {
    const bool sitting = state_ == PetState::sitting;
    return {.isParachuteVisible = false, .landing = sitting, .landingProgress = sitting ? 1.0 : 0.0};
}

GlimmetActivityClass PetModel::simulationActivityClass() const {
    if (state_ == PetState::flying) return GlimmetActivityClass::realtime;
    if (wantsGroundMotion()) return GlimmetActivityClass::active;
    return GlimmetActivityClass::idle;
}

void PetModel::clearClickBlink() {
    clickBlinkRemaining_ = 0;
    resumeWalkAfterClickBlink_ = false;
    isClickBlinking_ = false;
}

bool PetModel::beginClickBlink() {
    if (isClickBlinking_ || state_ == PetState::grabbed || state_ == PetState::flying) return false;
    if (state_ == PetState::walking) {
        resumeWalkAfterClickBlink_ = !standStill_;
        state_ = PetState::sitting;
    } else {
        resumeWalkAfterClickBlink_ = false;
    }
    clickBlinkRemaining_ = static_cast<double>(PetAnimationClips::blinkFrameIDs().size()) / PetAnimationClips::blinkFPS;
    isClickBlinking_ = true;
    return true;
}

void PetModel::setStandStillEnabled(bool enabled) {
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (!enabled) return;
    if (state_ == PetState::walking) {
        state_ = PetState::sitting;
        sitElapsed_ = 0;
    }
    velocity_ = {};
}

void PetModel::grab() {
    state_ = PetState::grabbed;
    velocity_ = {};
    clearClickBlink();
}

void PetModel::release(DesktopPoint velocity) {
    // A broken throw estimate must not carry the panel off to nowhere.
    velocity_ = motion::finiteOrZero(velocity);
    faceToward(velocity_.x);
    state_ = PetState::flying;
}

DesktopPoint PetModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (!(dt > 0)) return {};
    // A seated or blinking cat is stepped at the idle pace with the whole time gathered since her last
    // step (0.1 s); her timers count all of it, or her 2 s sit would last 4 s on the desktop. Motion keeps
    // the short step.
    const double timerDt = std::min(deltaTime, longestGatheredStep);
    if (clickBlinkRemaining_ > 0) {
        // Nothing else runs during a click blink, whatever the state.
        clickBlinkRemaining_ = std::max(clickBlinkRemaining_ - timerDt, 0.0);
        isClickBlinking_ = clickBlinkRemaining_ > 0;
        if (!isClickBlinking_ && resumeWalkAfterClickBlink_ && !standStill_) {
            resumeWalkAfterClickBlink_ = false;
            // A cat knocked into the air during the blink flies on; only a seated one walks again.
            if (state_ == PetState::sitting) state_ = PetState::walking;
        }
        return {};
    }
    switch (state_) {
    case PetState::sitting:
        if (!standStill_) {
            sitElapsed_ += timerDt;
            if (sitElapsed_ >= tuning_.sitDuration) state_ = PetState::walking;
        }
        return {};
    case PetState::walking:
        if (!standStill_) return {dt * tuning_.walkSpeed * facing_, 0};
        state_ = PetState::sitting;
        sitElapsed_ = 0;
        return {};
    case PetState::grabbed: return {};
    case PetState::flying:
        velocity_.y += tuning_.gravity * dt;
        velocity_.x *= std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
        return {dt * velocity_.x, dt * velocity_.y};
    }
    return {};
}

void PetModel::hitHorizontalBoundary() {
    if (state_ == PetState::walking) facing_ = -facing_;
    if (state_ == PetState::flying) velocity_.x *= -0.3;
}

void PetModel::enterLanding() {
    state_ = PetState::sitting;
    sitElapsed_ = 0;
    clearClickBlink();
}

}  // namespace glimmets

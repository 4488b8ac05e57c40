#include "Characters/Rooster/RoosterModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetModelConformance.h"
#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

double randomFacing() { return motion::systemUnitRandom() < 0.5 ? -1.0 : 1.0; }

}  // namespace

RoosterTuning RoosterTuning::make(RoosterTuning t) {
    t.runFrameCount = std::max(1, t.runFrameCount);
    if (!(t.walkFrameDuration > 0.01)) t.walkFrameDuration = 0.01;
    for (double* d : {&t.dawnProtocolAlertDuration, &t.dawnProtocolChargeDuration, &t.dawnProtocolBuildDuration,
                      &t.dawnProtocolBlastDuration, &t.dawnProtocolSpentDuration, &t.feedBucketSetupDuration,
                      &t.feedBucketDunkDuration, &t.feedBucketFlyingDuration, &t.feedBucketLandingDuration}) {
        if (!(*d >= 0.01)) *d = 0.01;
    }
    if (!(t.feedBucketHideWalkDistance > 1)) t.feedBucketHideWalkDistance = 1;
    if (!(t.feedBucketHideWalkSpeed > 1)) t.feedBucketHideWalkSpeed = 1;
    return t;
}

double RoosterTuning::duration(RoosterDawnProtocolPhase phase) const {
    switch (phase) {
    case RoosterDawnProtocolPhase::alert: return dawnProtocolAlertDuration;
    case RoosterDawnProtocolPhase::charge: return dawnProtocolChargeDuration;
    case RoosterDawnProtocolPhase::build: return dawnProtocolBuildDuration;
    case RoosterDawnProtocolPhase::blast: return dawnProtocolBlastDuration;
    case RoosterDawnProtocolPhase::spent: return dawnProtocolSpentDuration;
    }
    return 0;
}

double RoosterTuning::duration(RoosterFeedBucketPhase phase) const {
    switch (phase) {
    case RoosterFeedBucketPhase::setup: return feedBucketSetupDuration;
    case RoosterFeedBucketPhase::dunk: return feedBucketDunkDuration;
    case RoosterFeedBucketPhase::hideWalk: return 0;
    case RoosterFeedBucketPhase::flying: return feedBucketFlyingDuration;
    case RoosterFeedBucketPhase::landing: return feedBucketLandingDuration;
    }
    return 0;
}

DesktopSize RoosterGagCanvas::uniformDisplaySize(double pixelScale) {
    const double s = std::max(0.0, pixelScale);
    return {width * s, height * s};
}

RoosterModel::RoosterModel(const RoosterTuning& tuning, FacingChooser chooseFacing, IntervalSource randomBlinkInterval)
    : tuning_(tuning),
      ambientBlink_(tuning.ambientBlink, std::move(randomBlinkInterval)),
      chooseFacing_(chooseFacing ? std::move(chooseFacing) : FacingChooser(randomFacing)) {}

int RoosterModel::walkFrame() const {
    if (state_ != RoosterState::walking || !(tuning_.walkFrameDuration > 0)) return 0;
    return static_cast<int>(walkElapsed_ / tuning_.walkFrameDuration) % RoosterTuning::walkFrameCount;
}

int RoosterModel::runFrame() const {
    if (state_ != RoosterState::runningInPlace || !(tuning_.runFrameDuration > 0)) return 0;
    return static_cast<int>(runAnimationElapsed_ / tuning_.runFrameDuration) % std::max(1, tuning_.runFrameCount);
}

int RoosterModel::runSheetIndex() const {
    if (state_ != RoosterState::runningInPlace) return 0;
    const auto& indices = RoosterTuning::runCycleSheetIndices;
    return indices[static_cast<std::size_t>(runFrame()) % indices.size()];
}

double RoosterModel::runCyclePhase() const {
    const double cycle = runCycleLength();
    if (state_ != RoosterState::runningInPlace || !(cycle > 0)) return 0;
    return runAnimationElapsed_ / cycle;
}

void RoosterModel::advanceRunAnimation(double deltaTime) {
    const double cycle = runCycleLength();
    if (state_ != RoosterState::runningInPlace || !(deltaTime > 0) || !(cycle > 0)) return;
    runAnimationElapsed_ += deltaTime;
    if (runAnimationElapsed_ >= cycle) runAnimationElapsed_ = std::fmod(runAnimationElapsed_, cycle);
}

void RoosterModel::enter(RoosterState next) {
    state_ = next;
    stateElapsed_ = 0;
    walkElapsed_ = 0;
    if (next == RoosterState::runningInPlace) runAnimationElapsed_ = 0;
    if (next != RoosterState::dawnProtocolGag) dawnPhase_ = RoosterDawnProtocolPhase::alert;
    if (next != RoosterState::feedBucketGag) {
        feedPhase_ = RoosterFeedBucketPhase::setup;
        hideWalkDistance_ = 0;
    }
}

void RoosterModel::enterRestingState() {
    if (!runInPlace_) {
        enter(RoosterState::idle);
        return;
    }
    standStill_ = false;
    enter(RoosterState::runningInPlace);
    velocity_ = {};
}

bool RoosterModel::setRunInPlaceEnabled(bool enabled) {
    if (!enabled) {
        runInPlace_ = false;
        if (state_ == RoosterState::runningInPlace) enter(RoosterState::idle);
        return true;
    }
    if (state_ == RoosterState::dawnProtocolGag || state_ == RoosterState::feedBucketGag) return false;
    runInPlace_ = true;
    standStill_ = false;
    if (state_ == RoosterState::idle || state_ == RoosterState::walking) {
        enter(RoosterState::runningInPlace);
        velocity_ = {};
    }
    return true;
}

bool RoosterModel::startDawnProtocolGag() {
    if (state_ != RoosterState::idle && state_ != RoosterState::walking && state_ != RoosterState::runningInPlace) {
        return false;
    }
    velocity_ = {};
    dawnPhase_ = RoosterDawnProtocolPhase::alert;
    enter(RoosterState::dawnProtocolGag);
    return true;
}

void RoosterModel::cancelDawnProtocolGag() {
    if (state_ != RoosterState::dawnProtocolGag) return;
    dawnPhase_ = RoosterDawnProtocolPhase::alert;
    enterRestingState();
}

bool RoosterModel::startFeedBucketGag() {
    if (state_ != RoosterState::idle && state_ != RoosterState::walking && state_ != RoosterState::runningInPlace) {
        return false;
    }
    runInPlace_ = false;
    standStill_ = false;
    velocity_ = {};
    dawnPhase_ = RoosterDawnProtocolPhase::alert;
    feedPhase_ = RoosterFeedBucketPhase::setup;
    hideWalkDistance_ = 0;
    facing_ = chooseFacing_() >= 0 ? 1 : -1;
    enter(RoosterState::feedBucketGag);
    return true;
}

void RoosterModel::cancelFeedBucketGag() {
    if (state_ != RoosterState::feedBucketGag) return;
    feedPhase_ = RoosterFeedBucketPhase::setup;
    hideWalkDistance_ = 0;
    enterRestingState();
}

bool RoosterModel::wantsGroundMotion() const {
    if (standStill_) return false;
    return state_ == RoosterState::walking ||
           (state_ == RoosterState::feedBucketGag && feedPhase_ == RoosterFeedBucketPhase::hideWalk);
}

GlimmetPresentation RoosterModel::presentation() const {
    const bool inHand = state_ == RoosterState::grabbed || state_ == RoosterState::flying;
    return {.isParachuteVisible = false, .landing = !inHand, .landingProgress = inHand ? 0.0 : 1.0};
}

void RoosterModel::grab() {
    enter(RoosterState::grabbed);
    velocity_ = {};
}

void RoosterModel::release(DesktopPoint velocity) {
    velocity = motion::finiteOrZero(velocity);
    facing_ = GlimmetDragFacing::strictFacing(facing_ > 0 ? 1 : -1, velocity.x);
    velocity_ = velocity;
    enter(RoosterState::flying);
}

void RoosterModel::applyContactImpulse(DesktopPoint impulse) {
    if (!motion::isFinite(impulse)) return;
    if (state_ == RoosterState::flying) {
        velocity_ = impulse;
        return;
    }
    if (std::hypot(impulse.x, impulse.y) >= minimumContactImpulse) release(impulse);
}

DesktopPoint RoosterModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (!(dt > 0)) return {};
    ambientBlink_.step(dt, state_ == RoosterState::idle || state_ == RoosterState::walking);
    eyesClosed_ = ambientBlink_.eyesClosed();

    switch (state_) {
    case RoosterState::idle:
        if (standStill_) return {};
        stateElapsed_ += dt;
        if (stateElapsed_ >= tuning_.idleDuration) {
            facing_ = chooseFacing_() >= 0 ? 1 : -1;
            enter(RoosterState::walking);
        }
        return {};
    case RoosterState::walking:
        if (!standStill_) {
            stateElapsed_ += dt;
            walkElapsed_ += dt;
            if (stateElapsed_ < tuning_.walkDuration) return {dt * tuning_.walkSpeed * facing_, 0};
        }
        enter(RoosterState::idle);
        return {};
    case RoosterState::runningInPlace:
    case RoosterState::grabbed: return {};
    case RoosterState::dawnProtocolGag: advanceDawnProtocol(dt); return {};
    case RoosterState::feedBucketGag: return advanceFeedBucket(dt);
    case RoosterState::flying:
        velocity_.y += tuning_.gravity * dt;
        velocity_.x *= std::pow(std::max(0.0, 1 - tuning_.airDragPerSecond), dt);
        return {dt * velocity_.x, dt * velocity_.y};
    case RoosterState::landing:
        stateElapsed_ += dt;
        if (stateElapsed_ >= tuning_.landingDuration) enterRestingState();
        return {};
    }
    return {};
}

void RoosterModel::advanceDawnProtocol(double dt) {
    stateElapsed_ += dt;
    if (stateElapsed_ < tuning_.duration(dawnPhase_)) return;
    if (dawnPhase_ == RoosterDawnProtocolPhase::spent) {
        dawnPhase_ = RoosterDawnProtocolPhase::alert;
        enterRestingState();
        return;
    }
    dawnPhase_ = static_cast<RoosterDawnProtocolPhase>(static_cast<int>(dawnPhase_) + 1);
    stateElapsed_ = 0;
}

DesktopPoint RoosterModel::advanceFeedBucket(double dt) {
    if (feedPhase_ == RoosterFeedBucketPhase::hideWalk) {
        const double dx = dt * tuning_.feedBucketHideWalkSpeed * facing_;
        hideWalkDistance_ += std::fabs(dx);
        if (hideWalkDistance_ >= tuning_.feedBucketHideWalkDistance) {
            feedPhase_ = RoosterFeedBucketPhase::flying;
            hideWalkDistance_ = 0;
            stateElapsed_ = 0;
        }
        return {dx, 0};
    }
    stateElapsed_ += dt;
    if (stateElapsed_ < tuning_.duration(feedPhase_)) return {};
    if (feedPhase_ == RoosterFeedBucketPhase::landing) {
        feedPhase_ = RoosterFeedBucketPhase::setup;
        hideWalkDistance_ = 0;
        enterRestingState();
        return {};
    }
    feedPhase_ = static_cast<RoosterFeedBucketPhase>(static_cast<int>(feedPhase_) + 1);
    if (feedPhase_ == RoosterFeedBucketPhase::hideWalk) hideWalkDistance_ = 0;
    stateElapsed_ = 0;
    return {};
}

void RoosterModel::hitHorizontalBoundary() {
    switch (state_) {
    case RoosterState::walking: facing_ = -facing_; break;
    case RoosterState::feedBucketGag:
        if (feedPhase_ == RoosterFeedBucketPhase::hideWalk) facing_ = -facing_;
        break;
    case RoosterState::flying: velocity_.x *= -0.3; break;
    default: break;
    }
}

void RoosterModel::hitCeiling() {
    if (state_ == RoosterState::flying) GlimmetContactResponse::stopRising(velocity_);
}

void RoosterModel::land() {
    if (state_ != RoosterState::flying && state_ != RoosterState::grabbed) return;
    velocity_ = {};
    enter(RoosterState::landing);
}

GlimmetActivityClass RoosterModel::simulationActivityClass() const {
    switch (state_) {
    case RoosterState::grabbed:
    case RoosterState::flying: return GlimmetActivityClass::realtime;
    case RoosterState::idle: return GlimmetActivityClass::idle;
    default: return GlimmetActivityClass::active;
    }
}

void RoosterModel::faceToward(double horizontalDirection) {
    facing_ = GlimmetDragFacing::strictFacing(facing_ > 0 ? 1 : -1, horizontalDirection);
}

void RoosterModel::setStandStillEnabled(bool enabled) {
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (!enabled) return;
    if (state_ == RoosterState::walking) enter(RoosterState::idle);
    velocity_ = {};
}

}  // namespace glimmets

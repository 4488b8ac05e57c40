/*
 * Drives a floor-walking rooster that idles, walks, runs in place, can be grabbed and flung, and
 * plays two timed gags that each step through five phases. step dispatches on the state and
 * returns this tick's horizontal displacement. The gags advance their phase on stateElapsed_,
 * while the feed bucket's hide walk runs on distance instead. enter resets the shared timers and
 * phase fields on every transition. Every way out of a gag or a landing goes through
 * enterRestingState, and the runInPlace_ flag picks there between idling and running in place.
 */
#include "Characters/Rooster/RoosterModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

// The `!(x > …)` tests also catch NaN. Example: a walk frame duration of 0 or NaN becomes 0.01,
// and a run frame count of -3 becomes 1.
RoosterTuning RoosterTuning::make(RoosterTuning t) {
    t.runFrameCount = std::max(1, t.runFrameCount);
    if (!(t.walkFrameDuration > 0.01)) t.walkFrameDuration = 0.01;
    for (double* d : {&t.dawnProtocolAlertDuration, &t.dawnProtocolChargeDuration, &t.dawnProtocolBuildDuration,
                      &t.dawnProtocolBlastDuration, &t.dawnProtocolSpentDuration, &t.feedBucketSetupDuration,
                      &t.feedBucketDunkDuration, &t.feedBucketFlyingDuration, &t.feedBucketLandingDuration}) {
        // Negative and NaN durations become 0.01, so the phase comparisons in advanceDawnProtocol
        // and advanceFeedBucket always see a positive, finite limit.
        if (!(*d >= 0.01)) *d = 0.01;
    }
    // A speed of at least 1 means each positive tick moves the hide walk forward, so it reaches
    // its distance and ends.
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
    // Reached only for a value outside the enum.
    return 0;
}

double RoosterTuning::duration(RoosterFeedBucketPhase phase) const {
    switch (phase) {
    case RoosterFeedBucketPhase::setup: return feedBucketSetupDuration;
    case RoosterFeedBucketPhase::dunk: return feedBucketDunkDuration;
    // The hide walk ends by distance, not time. advanceFeedBucket handles it before any duration
    // is read.
    case RoosterFeedBucketPhase::hideWalk: return 0;
    case RoosterFeedBucketPhase::flying: return feedBucketFlyingDuration;
    case RoosterFeedBucketPhase::landing: return feedBucketLandingDuration;
    }
    return 0;
}

// A negative scale clamps to 0, giving an empty size rather than a negative one.
DesktopSize RoosterGagCanvas::uniformDisplaySize(double pixelScale) {
    const double s = std::max(0.0, pixelScale);
    return {width * s, height * s};
}

// The base walker always uses strict facing. The blink settings come from the tuning.
RoosterModel::RoosterModel(const RoosterTuning& tuning, FacingChooser chooseFacing, IntervalSource randomBlinkInterval)
    : GlimmetFloorWalkerModel({.strictFacing = true}, tuning.ambientBlink, std::move(chooseFacing),
                              std::move(randomBlinkInterval)),
      tuning_(tuning) {}

// Example: with a 0.12 s frame duration and walkElapsed_ of 0.5, the quotient is 4, then wrapped
// by walkFrameCount.
int RoosterModel::walkFrame() const {
    if (state_ != RoosterState::walking || !(tuning_.walkFrameDuration > 0)) return 0;
    return static_cast<int>(walkElapsed_ / tuning_.walkFrameDuration) % RoosterTuning::walkFrameCount;
}

int RoosterModel::runFrame() const {
    if (state_ != RoosterState::runningInPlace || !(tuning_.runFrameDuration > 0)) return 0;
    // std::max guards the modulo against a zero count even for a tuning that skipped make.
    return static_cast<int>(runAnimationElapsed_ / tuning_.runFrameDuration) % std::max(1, tuning_.runFrameCount);
}

// The run frame picks an entry of runCycleSheetIndices, wrapping by that table's size.
int RoosterModel::runSheetIndex() const {
    if (state_ != RoosterState::runningInPlace) return 0;
    const auto& indices = RoosterTuning::runCycleSheetIndices;
    return indices[static_cast<std::size_t>(runFrame()) % indices.size()];
}

// Stays below 1 while the cycle length holds, because advanceRunAnimation wraps the elapsed time
// into the cycle.
double RoosterModel::runCyclePhase() const {
    const double cycle = runCycleLength();
    if (state_ != RoosterState::runningInPlace || !(cycle > 0)) return 0;
    return runAnimationElapsed_ / cycle;
}

// Example: with a 0.6 s cycle, elapsed time reaching 0.65 wraps to 0.05, so the phase carries over
// instead of restarting at 0.
void RoosterModel::advanceRunAnimation(double deltaTime) {
    const double cycle = runCycleLength();
    if (state_ != RoosterState::runningInPlace || !(deltaTime > 0) || !(cycle > 0)) return;
    runAnimationElapsed_ += deltaTime;
    if (runAnimationElapsed_ >= cycle) runAnimationElapsed_ = std::fmod(runAnimationElapsed_, cycle);
}

// Each transition restarts the state and walk timers. The run animation restarts only on entering
// running in place; outside that state, runFrame reports 0 anyway.
void RoosterModel::enter(RoosterState next) {
    state_ = next;
    stateElapsed_ = 0;
    walkElapsed_ = 0;
    if (next == RoosterState::runningInPlace) runAnimationElapsed_ = 0;
    // A gag's phase resets whenever any other state is entered, so the next start begins at the
    // first phase. Entering the gag itself keeps the phase the caller set.
    if (next != RoosterState::dawnProtocolGag) dawnPhase_ = RoosterDawnProtocolPhase::alert;
    if (next != RoosterState::feedBucketGag) {
        feedPhase_ = RoosterFeedBucketPhase::setup;
        hideWalkDistance_ = 0;
    }
}

// Running in place overrides stand-still and stops any motion. Without the flag, the rooster
// simply idles.
void RoosterModel::enterRestingState() {
    if (!runInPlace_) {
        enter(RoosterState::idle);
        return;
    }
    standStill_ = false;
    enter(RoosterState::runningInPlace);
    velocity_ = {};
}

// Disabling always succeeds. Enabling is refused during either gag, and then nothing changes. From
// idle or walking it switches at once; other states keep going and pick the flag up at their next
// enterRestingState.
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

// runInPlace_ is left alone, so a gag started while running in place returns to running once
// spent.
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

// Clearing runInPlace_ makes the gag end in idle. The random facing set here is the direction of
// the later hide walk.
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
    chooseRandomFacing();
    enter(RoosterState::feedBucketGag);
    return true;
}

void RoosterModel::cancelFeedBucketGag() {
    if (state_ != RoosterState::feedBucketGag) return;
    feedPhase_ = RoosterFeedBucketPhase::setup;
    hideWalkDistance_ = 0;
    enterRestingState();
}

// Only a walk and the feed bucket's hide walk move along the floor, and neither does so under
// stand-still.
bool RoosterModel::wantsGroundMotion() const {
    if (standStill_) return false;
    return state_ == RoosterState::walking ||
           (state_ == RoosterState::feedBucketGag && feedPhase_ == RoosterFeedBucketPhase::hideWalk);
}

void RoosterModel::grab() {
    enter(RoosterState::grabbed);
    velocity_ = {};
}

// The new facing comes from the current facing's sign and the throw's horizontal speed.
void RoosterModel::release(DesktopPoint velocity) {
    velocity = motion::finiteOrZero(velocity);
    facing_ = GlimmetDragFacing::strictFacing(facing_ > 0 ? 1 : -1, velocity.x);
    velocity_ = velocity;
    enter(RoosterState::flying);
}

// Steps with a non-positive clamped delta do nothing and move nothing. Blinking runs only while
// idle or walking.
DesktopPoint RoosterModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (!(dt > 0)) return {};
    stepBlink(dt, state_ == RoosterState::idle || state_ == RoosterState::walking);

    switch (state_) {
    case RoosterState::idle:
        // Under stand-still the idle timer is frozen, so the rooster never starts walking.
        if (standStill_) return {};
        stateElapsed_ += dt;
        if (stateElapsed_ >= tuning_.idleDuration) {
            chooseRandomFacing();
            enter(RoosterState::walking);
        }
        return {};
    case RoosterState::walking:
        // Example: walk speed 40, dt 0.1 and facing -1 move -4 points. Under stand-still, a walk
        // drops straight to idle.
        if (!standStill_) {
            stateElapsed_ += dt;
            walkElapsed_ += dt;
            if (stateElapsed_ < tuning_.walkDuration) return {dt * tuning_.walkSpeed * facing_, 0};
        }
        enter(RoosterState::idle);
        return {};
    case RoosterState::runningInPlace:
    // Running in place moves nothing here. Its animation advances only through
    // advanceRunAnimation.
    case RoosterState::grabbed: return {};
    case RoosterState::dawnProtocolGag: advanceDawnProtocol(dt); return {};
    case RoosterState::feedBucketGag: return advanceFeedBucket(dt);
    case RoosterState::flying: return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case RoosterState::landing:
        stateElapsed_ += dt;
        // A finished landing resolves through enterRestingState, so the run-in-place flag decides
        // what follows.
        if (stateElapsed_ >= tuning_.landingDuration) enterRestingState();
        return {};
    }
    return {};
}

// At most one phase advances per call, and overflow time is discarded because the timer restarts
// at 0. A spent phase ends the gag, as does cancelDawnProtocolGag.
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

// Example: at speed 60 and dt 0.1, each tick moves 6 points, so a 30-point hide walk ends after 5
// ticks. The crossing tick still returns its full displacement, and the walk then switches to
// flying.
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
    // Entering the hide walk zeroes its distance, so the walk always covers the full tuned length.
    if (feedPhase_ == RoosterFeedBucketPhase::hideWalk) hideWalkDistance_ = 0;
    stateElapsed_ = 0;
    return {};
}

// Only a walk or a hide walk turns at a wall. Every other state keeps its facing.
void RoosterModel::turnAtWall() {
    const bool hideWalking = state_ == RoosterState::feedBucketGag && feedPhase_ == RoosterFeedBucketPhase::hideWalk;
    if (state_ == RoosterState::walking || hideWalking) facing_ = -facing_;
}

// A rooster held when it lands skips flight and goes straight to landing with no velocity. Every
// other state uses the base walker's landing.
void RoosterModel::land() {
    if (state_ != RoosterState::grabbed) return GlimmetFloorWalkerModel::land();
    velocity_ = {};
    enterLanding();
}

// Held and flung states run in realtime, idle is idle, and every other state, including running in
// place and the gags, counts as active.
GlimmetActivityClass RoosterModel::simulationActivityClass() const {
    switch (state_) {
    case RoosterState::grabbed:
    case RoosterState::flying: return GlimmetActivityClass::realtime;
    case RoosterState::idle: return GlimmetActivityClass::idle;
    default: return GlimmetActivityClass::active;
    }
}

// Repeating the current value does nothing. Enabling stops a walk and clears velocity, but leaves
// running in place and the gags as they are. Disabling only lets the idle timer resume.
void RoosterModel::setStandStillEnabled(bool enabled) {
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (!enabled) return;
    if (state_ == RoosterState::walking) enter(RoosterState::idle);
    velocity_ = {};
}

}  // namespace glimmets

/*
 * Runs the Sleeper's four-state body. grab stops it, release sets it flying, step advances the
 * drowsy timer or the flight, and land turns a flight into a drowsy spell that ends in sleep.
 * state_ and velocity_ belong to the GlimmetBodyBehavior base, whose flightStep moves the panel.
 * The landing callback fires from land, after the state has changed.
 */
#include "Characters/Sleeper/SleeperModel.h"

#include "Foundation/Uuid.h"
#include "Hosting/GlimmetHostTick.h"
#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

// A null id maker is replaced by one that returns a fresh random UUID string on each call.
SleeperModel::SleeperModel(const SleeperTuning& tuning, OccurrenceIDMaker landingOccurrenceID,
                           LandingCallback onLandingBegan)
    : GlimmetBodyBehavior(SleeperState::sleeping),
      tuning_(tuning),
      landingOccurrenceID_(landingOccurrenceID ? std::move(landingOccurrenceID)
                                               : OccurrenceIDMaker([] { return Uuid::random().uuidString(); })),
      onLandingBegan_(std::move(onLandingBegan)) {}

GlimmetPresentation SleeperModel::presentation() const {
    // Sleeping and drowsy both show the finished landing pose (progress 1). Grabbed and flying
    // show none.
    const bool resting = state_ == SleeperState::sleeping || state_ == SleeperState::drowsy;
    return {.isParachuteVisible = false, .landing = resting, .landingProgress = resting ? 1.0 : 0.0};
}

GlimmetActivityClass SleeperModel::simulationActivityClass() const {
    switch (state_) {
    case SleeperState::sleeping: return GlimmetActivityClass::sleeping;
    case SleeperState::drowsy: return GlimmetActivityClass::idle;
    case SleeperState::grabbed:
    case SleeperState::flying: break;
    }
    // Grabbed and flying fall through to realtime.
    return GlimmetActivityClass::realtime;
}

void SleeperModel::grab() {
    state_ = SleeperState::grabbed;
    velocity_ = {};
}

void SleeperModel::release(DesktopPoint velocity) {
    // A broken throw estimate must not carry the panel off to nowhere.
    velocity_ = motion::finiteOrZero(velocity);
    state_ = SleeperState::flying;
}

DesktopPoint SleeperModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // The negated test also rejects NaN, so a zero or non-number step moves nothing and leaves the
    // drowsy timer alone.
    if (!(dt > 0)) return {};
    switch (state_) {
    case SleeperState::drowsy:
        drowsyElapsed_ += dt;
        // With the default 1.2 s and ticks of 0.5 s, the total reaches 1.5 on the third tick, and
        // the Sleeper falls asleep on that tick.
        if (drowsyElapsed_ >= tuning_.drowsyDuration) state_ = SleeperState::sleeping;
        return {};
    case SleeperState::flying:
        return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case SleeperState::sleeping:
    case SleeperState::grabbed: break;
    }
    return {};
}

void SleeperModel::hitHorizontalBoundary() {
    // Reverses the sideways speed and keeps 30 % of it, so 200 becomes -60. In other states the
    // wall is ignored.
    if (state_ == SleeperState::flying) velocity_.x *= -0.3;
}

void SleeperModel::land() {
    if (state_ != SleeperState::flying) return;
    // The timer restarts so that step counts the new drowsy spell from zero.
    drowsyElapsed_ = 0;
    velocity_ = {};
    state_ = SleeperState::drowsy;
    // The id maker runs only when a callback is set, so an unobserved landing makes no id.
    if (onLandingBegan_) onLandingBegan_(landingOccurrenceID_());
}

}  // namespace glimmets

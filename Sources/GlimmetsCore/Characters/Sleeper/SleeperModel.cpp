#include "Characters/Sleeper/SleeperModel.h"

#include "Foundation/Uuid.h"
#include "Hosting/GlimmetHostTick.h"
#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

SleeperModel::SleeperModel(const SleeperTuning& tuning, OccurrenceIDMaker landingOccurrenceID,
                           LandingCallback onLandingBegan)
    : tuning_(tuning),
      landingOccurrenceID_(landingOccurrenceID ? std::move(landingOccurrenceID)
                                               : OccurrenceIDMaker([] { return Uuid::random().uuidString(); })),
      onLandingBegan_(std::move(onLandingBegan)) {}

GlimmetPresentation SleeperModel::presentation() const {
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
    return GlimmetActivityClass::realtime;
}

void SleeperModel::grab() {
    state_ = SleeperState::grabbed;
    velocity_ = {};
}

void SleeperModel::release(DesktopPoint velocity) { fly(velocity); }

void SleeperModel::fly(DesktopPoint velocity) {
    // A broken throw estimate must not carry the panel off to nowhere.
    velocity_ = motion::finiteOrZero(velocity);
    state_ = SleeperState::flying;
}

void SleeperModel::applyContactImpulse(DesktopPoint impulse) {
    if (state_ == SleeperState::flying) {
        velocity_ = motion::finiteOrZero(impulse);
        return;
    }
    const double length = std::hypot(impulse.x, impulse.y);
    if (std::isfinite(length) && length >= minimumContactImpulse) fly(impulse);
}

DesktopPoint SleeperModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (!(dt > 0)) return {};
    switch (state_) {
    case SleeperState::drowsy:
        drowsyElapsed_ += dt;
        if (drowsyElapsed_ >= tuning_.drowsyDuration) state_ = SleeperState::sleeping;
        return {};
    case SleeperState::flying:
        velocity_.y += tuning_.gravity * dt;
        velocity_.x *= std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
        return {velocity_.x * dt, velocity_.y * dt};
    case SleeperState::sleeping:
    case SleeperState::grabbed: break;
    }
    return {};
}

void SleeperModel::hitHorizontalBoundary() {
    if (state_ == SleeperState::flying) velocity_.x *= -0.3;
}

void SleeperModel::hitCeiling() {
    if (state_ == SleeperState::flying && velocity_.y > 0) velocity_.y = 0;
}

void SleeperModel::land() {
    if (state_ != SleeperState::flying) return;
    drowsyElapsed_ = 0;
    velocity_ = {};
    state_ = SleeperState::drowsy;
    if (onLandingBegan_) onLandingBegan_(landingOccurrenceID_());
}

}  // namespace glimmets

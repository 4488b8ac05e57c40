/*
 * Runs the Screen Walker as a five-state machine. The host calls step each frame for a
 * displacement, then reports contacts through hitHorizontalBoundary, hitCeiling, land and
 * observeFloor. Those reports move it between clinging (isOnWall_ true, crawling down) and floor
 * crawling. The state, the two facings, isOnWall_ and the elapsed clocks are shared by every
 * method. beginFloorCrawl and cling are the only places that set isOnWall_. The throw's x speed is
 * kept from release until the landing that follows it.
 */
#include "Characters/SurfaceCreatures/ScreenWalkerModel.h"

#include "Characters/SurfaceCreatures/SurfaceCling.h"
#include "Hosting/GlimmetHostTick.h"

#include <cmath>

namespace glimmets {

// The `!(> 0)` test also catches a NaN period. Example: 0.54 s elapsed with a 0.36 s period gives
// fmod 0.18, so the phase is 0.5.
double ScreenWalkerModel::wigglePhase() const {
    if (state_ != ScreenWalkerState::wiggling || !(tuning_.wigglePeriod > 0)) return 0;
    return std::fmod(wiggleElapsed_, tuning_.wigglePeriod) / tuning_.wigglePeriod;
}

bool ScreenWalkerModel::beginClickFlip() {
    if (state_ != ScreenWalkerState::idle && state_ != ScreenWalkerState::wiggling) return false;
    // The wiggle, crawl and pause clocks are left as they are, so once step restores this state
    // after clickFlipDuration, crawling or pausing continues where it stopped.
    resumeAfterFlip_ = state_;
    flipElapsed_ = 0;
    velocity_ = {};
    state_ = ScreenWalkerState::flipping;
    return true;
}

void ScreenWalkerModel::observeFloor(bool atFloor) {
    const bool crawlsOrPauses = state_ == ScreenWalkerState::idle || state_ == ScreenWalkerState::wiggling;
    // Only a creature still on the wall switches to floor crawling; a creature already on the
    // floor keeps its clocks and direction.
    if (atFloor && isOnWall_ && crawlsOrPauses) beginFloorCrawl(false);
}

GlimmetPresentation ScreenWalkerModel::presentation() const {
    const bool pausing = state_ == ScreenWalkerState::idle;
    return {.isParachuteVisible = false, .landing = pausing, .landingProgress = pausing ? 1.0 : 0.0};
}

void ScreenWalkerModel::resetClocks() {
    wiggleElapsed_ = 0;
    crawlElapsed_ = 0;
    pauseElapsed_ = 0;
}

void ScreenWalkerModel::grab() {
    state_ = ScreenWalkerState::grabbed;
    velocity_ = {};
    resetClocks();
    flipElapsed_ = 0;
}

void ScreenWalkerModel::release(DesktopPoint velocity) {
    // Kept so that the landing after this throw faces the throw's horizontal direction.
    throwDx_ = velocity.x;
    velocity_ = velocity;
    state_ = ScreenWalkerState::flying;
}

void ScreenWalkerModel::applyContactImpulse(DesktopPoint impulse) {
    // While clinging, a knock below the contact threshold is ignored; any knock that is taken
    // becomes a throw with the knock as its velocity.
    if (SurfaceCling::takesImpulse(state_ == ScreenWalkerState::flying, impulse)) release(impulse);
}

DesktopPoint ScreenWalkerModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (dt <= 0) return {};
    switch (state_) {
    case ScreenWalkerState::idle:
        if (!isOnWall_) {
            pauseElapsed_ += dt;
            if (pauseElapsed_ >= tuning_.pauseDuration) beginFloorCrawl(false);
        }
        return {};
    case ScreenWalkerState::wiggling:
        wiggleElapsed_ += dt;
        // On the wall it moves straight down with no time limit, because crawlElapsed_ only counts
        // on the floor. Example: dt 0.016 at speed 44 moves 0.704 points down.
        if (isOnWall_) return {0, -tuning_.crawlSpeed * dt};
        crawlElapsed_ += dt;
        if (crawlElapsed_ >= tuning_.crawlDuration) {
            state_ = ScreenWalkerState::idle;
            pauseElapsed_ = 0;
            return {};
        }
        // On the floor it moves sideways along floorFacing_ until crawlDuration runs out, then
        // pauses in idle for pauseDuration.
        return {dt * tuning_.crawlSpeed * floorFacing_, 0};
    case ScreenWalkerState::flipping:
        flipElapsed_ += dt;
        if (flipElapsed_ >= clickFlipDuration) {
            flipElapsed_ = 0;
            state_ = resumeAfterFlip_;
        }
        return {};
    case ScreenWalkerState::grabbed: return {};
    case ScreenWalkerState::flying:
        return SurfaceCling::flightStep(velocity_, tuning_.gravity, tuning_.airDragPerSecond, dt);
    }
    return {};
}

void ScreenWalkerModel::cling() {
    velocity_ = {};
    isOnWall_ = true;
    state_ = ScreenWalkerState::wiggling;
    resetClocks();
}

void ScreenWalkerModel::hitHorizontalBoundary() {
    if (state_ == ScreenWalkerState::wiggling && !isOnWall_) {
        // A side hit while crawling on the floor reverses direction. In flight, the sign of x
        // picks the side clung to; zero x keeps the previous wallFacing_.
        floorFacing_ = -floorFacing_;
    } else if (state_ == ScreenWalkerState::flying) {
        if (velocity_.x > 0) wallFacing_ = 1;
        if (velocity_.x < 0) wallFacing_ = -1;
        cling();
    }
}

void ScreenWalkerModel::hitCeiling() {
    if (state_ == ScreenWalkerState::flying) cling();
}

void ScreenWalkerModel::land() {
    if (state_ == ScreenWalkerState::flying) {
        beginFloorCrawl(true);
    } else if (state_ == ScreenWalkerState::idle || state_ == ScreenWalkerState::wiggling) {
        beginFloorCrawl(false);
    }
}

void ScreenWalkerModel::beginFloorCrawl(bool afterThrow) {
    velocity_ = {};
    isOnWall_ = false;
    if (!afterThrow) {
        // After a pause or a floor report, the direction is a coin flip from the random source.
        // After a throw, the throw's sign decides, and a throw with zero x keeps the current
        // facing.
        floorFacing_ = random_() < 0.5 ? -1 : 1;
    } else if (throwDx_ != 0) {
        floorFacing_ = throwDx_ > 0 ? 1 : -1;
    }
    state_ = ScreenWalkerState::wiggling;
    resetClocks();
}

GlimmetActivityClass ScreenWalkerModel::simulationActivityClass() const {
    switch (state_) {
    case ScreenWalkerState::flying: return GlimmetActivityClass::realtime;
    case ScreenWalkerState::wiggling: return GlimmetActivityClass::active;
    default: return GlimmetActivityClass::idle;
    }
}

}  // namespace glimmets

/*
 * Drives Zuva's state machine one host tick at a time. `step` clamps the delta, counts down the
 * shot cooldown and the smug pose, then runs the per-state switch to return a displacement. Clicks
 * enter the smug pose through `beginClickSmug`. The glimmifier coordinator starts a shot with
 * `beginGlimmify` and, after each step, polls `consumeGlimmifyImpact` to learn when the impact
 * frame was reached. Grab and landing reset the timers and drop any smug pose or running shot. A
 * shot that runs to its end finishes in `stepGlimmify`, which returns Zuva to idle and starts the
 * cooldown.
 */
#include "ZuvaModel.h"

#include "Characters/Zuva/ZuvaGlimmifier.h"
#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetModelConformance.h"
#include "Motion/GlimmetWalkCycle.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using S = ZuvaState;

// Zero and NaN both give +1, so the result is ±1. Callers that must keep the facing on zero test
// for it first.
double sign(double value) { return value < 0 ? -1.0 : 1.0; }

}  // namespace

// Only the walk frame duration is floored. A NaN also becomes 0.01, because the comparison fails
// for it.
ZuvaTuning::ZuvaTuning(double gravity, double walkSpeed, double idleDuration, double walkDuration,
                       double landingDuration, double airDragPerSecond, double walkFrameDuration, double smugDuration)
    : gravity(gravity),
      walkSpeed(walkSpeed),
      idleDuration(idleDuration),
      walkDuration(walkDuration),
      landingDuration(landingDuration),
      airDragPerSecond(airDragPerSecond),
      walkFrameDuration(walkFrameDuration > 0.01 ? walkFrameDuration : 0.01),
      smugDuration(smugDuration) {}

ZuvaModel::ZuvaModel(const ZuvaTuning& tuning, std::optional<double> initialFacing, UnitRandom randomUnit)
    : GlimmetSteeredWalkingBody(ZuvaState::idle), tuning_(tuning) {
    facing_ = motion::initialFacing(initialFacing, randomUnit);
}

int ZuvaModel::walkFrame() const {
    // Outside walking the frame stays at 0, so a stopped walk does not show a mid-stride frame.
    if (state_ != S::walking) return 0;
    return motion::loopingFrame(walkElapsed_, tuning_.walkFrameDuration, ZuvaTuning::walkFrameCount);
}

int ZuvaModel::glimmifyFrame() const {
    if (state_ != S::glimmifying) return 0;
    // Guards against an empty playlist. `stepGlimmify` clears the playlist before it leaves
    // glimmifying, and while a shot runs it keeps the index below the size.
    if (glimmifyPlaylistIndex_ < 0 || glimmifyPlaylistIndex_ >= static_cast<int>(glimmifyPlaylist_.size())) return 0;
    return glimmifyPlaylist_[static_cast<std::size_t>(glimmifyPlaylistIndex_)];
}

bool ZuvaModel::canBeginGlimmify() const {
    // The `!(x > 0)` form means a NaN cooldown does not block. A shot also needs no smug pose and
    // Zuva idling or walking on the ground.
    return !(cooldownRemaining_ > 0) && !isSmug_ && (state_ == S::idle || state_ == S::walking);
}

// Also cancels a pending resume of the walk, so `step` will not restart walking after the pose.
void ZuvaModel::clearSmug() {
    smugRemaining_ = 0;
    resumeWalkAfterSmug_ = false;
    isSmug_ = false;
}

void ZuvaModel::dropRunningShot() {
    const bool wasRunning = !glimmifyPlaylist_.empty();
    glimmifyPlaylist_.clear();
    glimmifyImpactReady_ = false;
    glimmifyPlaylistIndex_ = 0;
    glimmifyElapsed_ = 0;
    // Only a shot that had a playlist starts the cooldown. A grab or landing with no shot leaves
    // the cooldown untouched.
    if (wasRunning) cooldownRemaining_ = ZuvaGlimmifier::cooldown;
}

bool ZuvaModel::beginClickSmug() {
    if (smugRemaining_ > 0) return false;
    if (state_ == S::walking) {
        state_ = S::idle;
        walkElapsed_ = 0;
        wanderElapsed_ = 0;
        // The walk is paused for the pose. It is remembered for resuming only when stand-still is
        // off.
        resumeWalkAfterSmug_ = !standStill_;
    } else if (state_ == S::idle) {
        resumeWalkAfterSmug_ = false;
    } else {
        return false;
    }
    smugRemaining_ = tuning_.smugDuration;
    isSmug_ = true;
    return true;
}

bool ZuvaModel::beginGlimmify(double facing, bool reducedMotion, double shootRoll) {
    if (!canBeginGlimmify()) return false;
    // A declined roll leaves the state as it is but still starts the cooldown, so the next
    // opportunity waits.
    if (!ZuvaGlimmifier::decidesToShoot(shootRoll)) {
        cooldownRemaining_ = ZuvaGlimmifier::cooldown;
        return false;
    }
    // A zero or NaN facing keeps the current one. Any other value is reduced to ±1; for example,
    // -250 gives -1.
    if (facing != 0 && !std::isnan(facing)) facing_ = sign(facing);
    clearSmug();
    glimmifyPlaylist_ = ZuvaGlimmifier::playlist(reducedMotion);
    glimmifyPlaylistIndex_ = 0;
    glimmifyElapsed_ = 0;
    // `front()` needs a non-empty playlist. The first frame gets no step to reach it, so its
    // impact is flagged here; `stepGlimmify` flags the later ones.
    glimmifyImpactReady_ = glimmifyPlaylist_.front() == ZuvaGlimmifier::impactFrame;
    walkElapsed_ = 0;
    wanderElapsed_ = 0;
    idleElapsed_ = 0;
    state_ = S::glimmifying;
    return true;
}

bool ZuvaModel::consumeGlimmifyImpact() {
    const bool ready = glimmifyImpactReady_;
    glimmifyImpactReady_ = false;
    return ready;
}

void ZuvaModel::setStandStillEnabled(bool enabled) {
    if (enabled == standStill_) return;
    standStill_ = enabled;
    // Turning stand-still off only records it. An idle Zuva starts walking again after the next
    // idle timeout.
    if (!enabled) return;
    if (state_ == S::walking) {
        state_ = S::idle;
        walkElapsed_ = 0;
        wanderElapsed_ = 0;
        idleElapsed_ = 0;
    }
    // Velocity is zeroed in every state. A flying Zuva then falls from rest under gravity.
    velocity_ = {};
}

bool ZuvaModel::wantsGroundMotion() const { return state_ == S::walking && !standStill_ && !isSmug_; }

GlimmetPresentation ZuvaModel::presentation() const {
    // Every grounded state counts as standing, glimmifying included, so the landing pose shows as
    // finished (progress 1) and is absent (0) only while grabbed or flying.
    const bool standing = state_ != S::grabbed && state_ != S::flying;
    return {.isParachuteVisible = false, .landing = standing, .landingProgress = standing ? 1.0 : 0.0};
}

void ZuvaModel::grab() {
    state_ = S::grabbed;
    velocity_ = {};
    idleElapsed_ = 0;
    walkElapsed_ = 0;
    wanderElapsed_ = 0;
    landingElapsed_ = 0;
    clearSmug();
    // A grab cuts a running shot short, which starts the cooldown. The facing is kept.
    dropRunningShot();
}

void ZuvaModel::release(DesktopPoint velocity) {
    // A purely vertical throw keeps the current facing.
    if (velocity.x != 0) facing_ = sign(velocity.x);
    velocity_ = velocity;
    state_ = S::flying;
    idleElapsed_ = 0;
    landingElapsed_ = 0;
}

void ZuvaModel::applyContactImpulse(DesktopPoint impulse) {
    // When the shared rule accepts the impulse, it is applied as a fresh throw through `release`.
    if (GlimmetContactResponse::takeContactImpulse(state_ == S::flying, velocity_, impulse)) release(impulse);
}

void ZuvaModel::hitHorizontalBoundary() {
    GlimmetContactResponse::turnOrBounceOffSide(state_ == S::walking, state_ == S::flying, velocity_, facing_, 0.3);
}

void ZuvaModel::enterLanding() {
    state_ = S::landing;
    landingElapsed_ = 0;
    clearSmug();
    // A landing, like a grab, ends the smug pose and any running shot.
    dropRunningShot();
}

void ZuvaModel::stepGlimmify(double dt) {
    glimmifyElapsed_ += dt;
    // The remainder carries over, so a delta longer than one frame advances only one frame now and
    // leaves the excess for later steps.
    if (glimmifyElapsed_ < ZuvaGlimmifier::frameDuration) return;
    // At most one frame per step.
    glimmifyElapsed_ -= ZuvaGlimmifier::frameDuration;
    // For example, with a 3-frame playlist the index goes 0→1→2 over two frame durations, and the
    // third elapse ends the shot.
    const int next = glimmifyPlaylistIndex_ + 1;
    if (next < static_cast<int>(glimmifyPlaylist_.size())) {
        glimmifyPlaylistIndex_ = next;
        if (glimmifyPlaylist_[static_cast<std::size_t>(next)] == ZuvaGlimmifier::impactFrame) {
            glimmifyImpactReady_ = true;
        }
        return;
    }
    // Past the last frame, the shot ends and the cooldown starts. The ending itself flags no
    // impact.
    glimmifyPlaylist_.clear();
    glimmifyPlaylistIndex_ = 0;
    glimmifyElapsed_ = 0;
    cooldownRemaining_ = ZuvaGlimmifier::cooldown;
    idleElapsed_ = 0;
    state_ = S::idle;
}

DesktopPoint ZuvaModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // A delta clamped to zero advances nothing, not even the cooldown.
    if (dt == 0) return {};

    // The cooldown waits while a shot plays.
    if (cooldownRemaining_ > 0 && state_ != S::glimmifying) {
        cooldownRemaining_ = std::max(0.0, cooldownRemaining_ - dt);
    }

    // While Zuva is smug, no other state advances and no motion is returned. The tick that ends
    // the pose also returns nothing; walking moves from the next tick on.
    if (smugRemaining_ > 0) {
        smugRemaining_ = std::max(0.0, smugRemaining_ - dt);
        isSmug_ = smugRemaining_ > 0;
        // Walking resumes only if stand-still was not turned on during the pose.
        if (smugRemaining_ == 0 && resumeWalkAfterSmug_ && !standStill_) {
            resumeWalkAfterSmug_ = false;
            state_ = S::walking;
            wanderElapsed_ = 0;
        }
        return {};
    }

    switch (state_) {
    case S::idle:
        // Stand-still freezes the idle timer, so Zuva never starts walking while it holds.
        if (standStill_) return {};
        idleElapsed_ += dt;
        if (idleElapsed_ >= tuning_.idleDuration) {
            idleElapsed_ = 0;
            wanderElapsed_ = 0;
            state_ = S::walking;
        }
        return {};
    case S::walking:
        if (standStill_) {
            state_ = S::idle;
            idleElapsed_ = 0;
            return {};
        }
        walkElapsed_ += dt;
        wanderElapsed_ += dt;
        // With the catalogue's 40 pt/s and a 1/60 s tick, each step moves about 0.67 pt along
        // `facing_`. After 3.2 s of wandering, Zuva goes back to idle.
        if (wanderElapsed_ < tuning_.walkDuration) return {dt * tuning_.walkSpeed * facing_, 0};
        state_ = S::idle;
        walkElapsed_ = 0;
        wanderElapsed_ = 0;
        idleElapsed_ = 0;
        return {};
    case S::grabbed:
        return {};
    case S::flying:
        velocity_.y += tuning_.gravity * dt;
        // Drag compounds per second. With 0.02, horizontal speed is multiplied by 0.98^dt, which
        // leaves 98% after one second. A drag of 1 or more stops horizontal motion at once.
        velocity_.x *= std::pow(std::max(0.0, 1 - tuning_.airDragPerSecond), dt);
        return {dt * velocity_.x, dt * velocity_.y};
    case S::landing:
        landingElapsed_ += dt;
        if (landingElapsed_ >= tuning_.landingDuration) {
            landingElapsed_ = 0;
            idleElapsed_ = 0;
            state_ = S::idle;
        }
        return {};
    case S::glimmifying:
        stepGlimmify(dt);
        return {};
    }
    // Reached only for a state value outside the enumerators.
    return {};
}

GlimmetActivityClass ZuvaModel::simulationActivityClass() const {
    switch (state_) {
    case S::grabbed:
    case S::flying:
    case S::landing:
    case S::glimmifying: return GlimmetActivityClass::realtime;
    case S::walking: return GlimmetActivityClass::active;
    case S::idle: break;
    }
    // An idle Zuva still needs ticks while smug, to count the pose down.
    return isSmug_ ? GlimmetActivityClass::active : GlimmetActivityClass::idle;
}

}  // namespace glimmets

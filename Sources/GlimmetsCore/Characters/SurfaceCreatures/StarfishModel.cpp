/*
 * Runs the Starfish as a poke-driven state machine. poke raises pokeCount_ and picks a timed pose,
 * and step returns the pose to stuck once its duration has passed. The annoyed pose also slides it
 * down by a fixed distance. The seventh poke sets it falling under gravity, and land or release
 * settles it stuck again. settle is the shared reset for velocity, pose clock and slide.
 */
#include "Characters/SurfaceCreatures/StarfishModel.h"

#include "Characters/SurfaceCreatures/SurfaceCling.h"
#include "Hosting/GlimmetHostTick.h"

#include <algorithm>

namespace glimmets {

StarfishMood StarfishModel::mood() const {
    // The blinking state overrides the count; otherwise 0 to 2 pokes read as calm, and 6 or the
    // falling count of 7 read as furious.
    if (state_ == StarfishState::blinking) return StarfishMood::blinking;
    switch (pokeCount_) {
    case 0:
    case 1:
    case 2: return StarfishMood::calm;
    case 3: return StarfishMood::suspicious;
    case 4: return StarfishMood::annoyed;
    case 5: return StarfishMood::angry;
    default: return StarfishMood::furious;
    }
}

double StarfishModel::poseDuration() const {
    return state_ == StarfishState::blinking ? tuning_.blinkDuration : tuning_.poseDuration;
}

double StarfishModel::stateProgress() const {
    const double duration = poseDuration();
    // A zero, negative or NaN duration gives 0 instead of dividing.
    if (!(duration > 0)) return 0;
    return std::clamp(poseElapsed_ / duration, 0.0, 1.0);
}

bool StarfishModel::poke() {
    if (state_ == StarfishState::grabbed || state_ == StarfishState::falling) return false;
    // The count is capped at fallingPokeCount. The poke that brings it from 6 to 7 reaches the
    // default case and starts the fall.
    pokeCount_ = std::min(pokeCount_ + 1, fallingPokeCount);
    poseElapsed_ = 0;
    switch (pokeCount_) {
    case 1:
    case 2: state_ = StarfishState::blinking; break;
    case 3: state_ = StarfishState::suspicious; break;
    case 4:
        state_ = StarfishState::annoyed;
        // Step pays this distance out at nudgeSpeed; with 18 points at 90 points/s the slide lasts
        // 0.2 s, and it may outlast the annoyed pose.
        nudgeRemaining_ = tuning_.nudgeDistance;
        break;
    case 5: state_ = StarfishState::angry; break;
    case 6: state_ = StarfishState::furious; break;
    default:
        state_ = StarfishState::falling;
        velocity_ = fallStartVelocity;
        nudgeRemaining_ = 0;
        break;
    }
    return true;
}

void StarfishModel::settle(StarfishState state) {
    velocity_ = {};
    poseElapsed_ = 0;
    nudgeRemaining_ = 0;
    state_ = state;
}

void StarfishModel::previewThrowRelease(DesktopPoint velocity) {
    settle(StarfishState::falling);
    velocity_ = velocity;
    // Unlike a poke-driven fall, this fall starts from a calm count of 0.
    pokeCount_ = 0;
}

GlimmetPresentation StarfishModel::presentation() const {
    const bool stuck = state_ == StarfishState::stuck;
    return {.isParachuteVisible = false, .landing = stuck, .landingProgress = stuck ? 1.0 : 0.0};
}

void StarfishModel::grab() { settle(StarfishState::grabbed); }

void StarfishModel::release(DesktopPoint) {
    // Only the count of 7 left by a fall resets, for example when it was grabbed mid-fall; any
    // lower mood survives the drop.
    if (pokeCount_ > 6) pokeCount_ = 0;
    settle(StarfishState::stuck);
}

void StarfishModel::applyContactImpulse(DesktopPoint impulse) {
    if (state_ == StarfishState::falling) velocity_ = impulse;
}

DesktopPoint StarfishModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // While grabbed no time passes, so the pose clock and the slide stay frozen.
    if (dt <= 0 || state_ == StarfishState::grabbed) return {};
    // The fall has no air drag, unlike the other surface creatures.
    if (state_ == StarfishState::falling) return SurfaceCling::flightStep(velocity_, tuning_.gravity, 0, dt);
    poseElapsed_ += dt;
    // stuck is the resting pose and never times out; every other pose returns to stuck with a
    // fresh clock.
    if (state_ != StarfishState::stuck && poseElapsed_ >= poseDuration()) {
        state_ = StarfishState::stuck;
        poseElapsed_ = 0;
    }
    if (nudgeRemaining_ <= 0) return {};
    // The slide never overshoots: the last step moves only what is left of nudgeRemaining_.
    const double c = std::min(nudgeRemaining_, dt * tuning_.nudgeSpeed);
    nudgeRemaining_ -= c;
    return {0, -c};
}

void StarfishModel::hitHorizontalBoundary() {
    // A side hit in the fall kills the horizontal speed, so it drops straight down along the side.
    if (state_ == StarfishState::falling) velocity_.x = 0;
}

void StarfishModel::land() {
    if (state_ != StarfishState::falling) return;
    settle(StarfishState::stuck);
    pokeCount_ = 0;
}

// stuck may sleep. Grabbed and falling need realtime steps, and the timed poses need active ones.
GlimmetActivityClass StarfishModel::simulationActivityClass() const {
    switch (state_) {
    case StarfishState::stuck: return GlimmetActivityClass::sleeping;
    case StarfishState::grabbed:
    case StarfishState::falling: return GlimmetActivityClass::realtime;
    default: return GlimmetActivityClass::active;
    }
}

}  // namespace glimmets

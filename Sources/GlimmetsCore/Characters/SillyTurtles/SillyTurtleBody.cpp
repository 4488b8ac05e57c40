/*
 * Holds the physical part that every Silly Turtle shares. This covers the facing drawn at
 * construction, frame and progress arithmetic, flight under gravity and drag, and the host's
 * contact callbacks. Contact responses go to GlimmetContactResponse, while presentation and
 * activity go to GlimmetWalkerRule through walkerRole, which maps each state to a walker role. A
 * throw from a contact ends in release, which the derived SillyTurtleModel defines.
 */
#include "Characters/SillyTurtles/SillyTurtleBody.h"

#include "Hosting/GlimmetModelConformance.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

SillyTurtleBody::SillyTurtleBody(const UnitRandom& systemRandom) {
    const double draw = systemRandom ? systemRandom() : motion::systemUnitRandom();
    // A draw below 0.5 faces him left; any other draw faces him right.
    facing_ = draw < 0.5 ? -1 : 1;
}

int SillyTurtleBody::wholeFramesModulo(double elapsed, double frameDuration, int count) {
    const double frames = elapsed / frameDuration;
    // This also catches a zero or negative frame duration, whose quotient is infinite, NaN or
    // negative.
    if (!std::isfinite(frames) || frames < 0) return 0;
    // With elapsed 1.05, frameDuration 0.25 and count 4, floor(4.2) = 4, and 4 mod 4 = 0 starts
    // the cycle again.
    return static_cast<int>(std::fmod(std::floor(frames), count));
}

double SillyTurtleBody::playbackProgress(double elapsed, double playbackDuration) {
    const double progress = elapsed / playbackDuration;
    return std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0;
}

void SillyTurtleBody::beginFlight(DesktopPoint velocity) {
    velocity = {motion::finiteOrZero(velocity.x), motion::finiteOrZero(velocity.y)};
    // A purely vertical throw keeps the current facing.
    if (velocity.x != 0) facing_ = velocity.x > 0 ? 1 : -1;
    velocity_ = velocity;
    state_ = SillyTurtleState::flying;
}

DesktopPoint SillyTurtleBody::stepFlight(double dt, double gravity, double airDragPerSecond) {
    // Velocity changes before the displacement is taken, so this step already moves at the new
    // speed.
    velocity_.y += gravity * dt;
    // 1 - airDragPerSecond is the share of horizontal speed kept per second, raised to dt. At 0.5
    // per second and dt 0.5, x keeps about 0.707. A rate of 1 or more stops sideways motion.
    velocity_.x *= std::pow(std::max(0.0, 1 - airDragPerSecond), dt);
    return {velocity_.x * dt, velocity_.y * dt};
}

GlimmetPresentation SillyTurtleBody::presentation() const { return GlimmetWalkerRule::presentation(walkerRole()); }

void SillyTurtleBody::applyContactImpulse(DesktopPoint impulse) {
    // takeContactImpulse decides from the flight flag and may rewrite velocity_. When it answers
    // true, the impulse becomes a throw through release.
    if (GlimmetContactResponse::takeContactImpulse(state_ == SillyTurtleState::flying, velocity_, impulse)) release(impulse);
}

void SillyTurtleBody::hitHorizontalBoundary() {
    // Only walking and flying are told apart here; every other state is passed as neither.
    GlimmetContactResponse::turnOrBounceOffSide(state_ == SillyTurtleState::walking, state_ == SillyTurtleState::flying,
                                                velocity_, facing_, 0.3);
}

void SillyTurtleBody::hitCeiling() {
    // Only upward speed (y up) is cancelled, so he starts falling back from the ceiling at once.
    if (state_ == SillyTurtleState::flying && velocity_.y > 0) velocity_.y = 0;
}

// An action keeps him active.
GlimmetActivityClass SillyTurtleBody::simulationActivityClass() const {
    return GlimmetWalkerRule::activity(walkerRole(), GlimmetActivityClass::active);
}

GlimmetWalkerRole SillyTurtleBody::walkerRole() const {
    switch (state_) {
    case SillyTurtleState::idle: return GlimmetWalkerRole::idle;
    case SillyTurtleState::walking: return GlimmetWalkerRole::walking;
    case SillyTurtleState::grabbed: return GlimmetWalkerRole::grabbed;
    case SillyTurtleState::flying: return GlimmetWalkerRole::flying;
    case SillyTurtleState::landing: return GlimmetWalkerRole::landing;
    // An action falls through to the other role, as would any value the switch does not list.
    case SillyTurtleState::action: break;
    }
    return GlimmetWalkerRole::other;
}

void SillyTurtleBody::faceToward(double horizontalDirection) {
    if (horizontalDirection > 0) {
        facing_ = 1;
    } else if (horizontalDirection < 0) {
        facing_ = -1;
    }
}

}  // namespace glimmets

/*
 * Runs the Climber spider as a state machine. Each tick the host calls step for a displacement and
 * observeScreenEdges with the edges the spider touches, and it reports wall, ceiling and floor
 * contact through hitHorizontalBoundary, hitCeiling and land. Walking and climbing come in bursts
 * of busyDuration with rests of idleDuration between them, and steering toward targetCorner_ sets
 * facing_ and climbSign_. In the target corner a moving or resting spider goes from webbing to
 * cocooning and then hatches a brood. The ClimberWebPlacement functions turn, place and size the
 * web picture for a corner.
 */
#include "Characters/Climber/ClimberModel.h"

#include "Hosting/GlimmetHostTick.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

bool isNest(ClimberState state) { return state == ClimberState::webbing || state == ClimberState::cocooning; }

}  // namespace

// In a nest the spider counts as perched only while it touches a side wall. Outside a nest, only a
// rest that will resume climbing counts, which is a pause on a wall.
bool ClimberModel::isPerched() const {
    if (isNest(state_)) return onLeft_ || onRight_;
    return state_ == ClimberState::resting && resumeAfterRest_ == ClimberState::climbing;
}

bool ClimberModel::wantsGroundMotion() const {
    return (state_ == ClimberState::walking || state_ == ClimberState::climbing) && !isStandStillEnabled_;
}

GlimmetActivityClass ClimberModel::simulationActivityClass() const {
    if (state_ == ClimberState::flying) return GlimmetActivityClass::realtime;
    return wantsGroundMotion() ? GlimmetActivityClass::active : GlimmetActivityClass::idle;
}

void ClimberModel::grab() {
    // This runs before state_ is overwritten, because resetNest reads the nest state to decide
    // whether to drop the brood and advance the corner. The walking or climbing state it sets is
    // then replaced by grabbed.
    resetNest();
    state_ = ClimberState::grabbed;
    velocity_ = {};
    restElapsed_ = nestElapsed_ = busyElapsed_ = 0;
}

void ClimberModel::release(DesktopPoint velocity) {
    velocity_ = velocity;
    state_ = ClimberState::flying;
}

void ClimberModel::setStandStillEnabled(bool enabled) {
    if (enabled == isStandStillEnabled_) return;
    isStandStillEnabled_ = enabled;
    // Disabling stand-still only clears the flag, and the rest timer runs again from the next
    // step. Enabling it makes a moving spider rest with its walk or climb kept, and it clears
    // velocity in any state.
    if (!enabled) return;
    if (state_ == ClimberState::walking || state_ == ClimberState::climbing) beginRest(state_);
    velocity_ = {};
}

DesktopPoint ClimberModel::step(double deltaTime) {
    // A tick is capped at 0.05 s. A zero, negative or NaN tick gives no motion.
    const double dt = std::clamp(deltaTime, 0.0, 0.05);
    if (!(dt > 0)) return {};
    // With dt 0.05, walkSpeed 110 and facing −1 the step is (−5.5, 0). A climb at 130 is ±6.5 in
    // y, or 0 while climbSign_ waits at an edge.
    const DesktopPoint walk{dt * tuning_.walkSpeed * facing_, 0};
    const auto climb = [&] { return DesktopPoint{0, dt * tuning_.climbSpeed * climbSign_}; };
    switch (state_) {
    case ClimberState::walking:
    case ClimberState::climbing: {
        const ClimberState moving = state_;
        if (isStandStillEnabled_) {
            beginRest(moving);
            return {};
        }
        busyElapsed_ += dt;
        // The tick that crosses busyDuration moves nothing and starts the rest.
        if (busyElapsed_ < tuning_.busyDuration) return moving == ClimberState::walking ? walk : climb();
        beginRest(moving);
        return {};
    }
    case ClimberState::resting:
        if (isStandStillEnabled_) return {};
        restElapsed_ += dt;
        if (restElapsed_ < tuning_.idleDuration) return {};
        busyElapsed_ = restElapsed_ = 0;
        state_ = resumeAfterRest_;
        return state_ == ClimberState::climbing ? climb() : walk;
    case ClimberState::grabbed:
        return {};
    case ClimberState::flying:
        return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case ClimberState::webbing:
        nestElapsed_ += dt;
        if (nestElapsed_ >= tuning_.webDuration) {
            nestElapsed_ = 0;
            state_ = ClimberState::cocooning;
        }
        return {};
    case ClimberState::cocooning:
        nestElapsed_ += dt;
        if (nestElapsed_ >= tuning_.cocoonDuration) {
            nestElapsed_ = 0;
            // The brood appears only when the cocoon ends. If the spider still touches the target
            // corner, the next observeScreenEdges starts a new web.
            hatchlingCount_ = tuning_.hatchlingCount;
            state_ = onFloor_ ? ClimberState::walking : ClimberState::climbing;
            busyElapsed_ = 0;
        }
        return {};
    }
    return {};
}

void ClimberModel::observeScreenEdges(bool onLeft, bool onRight, bool onFloor, bool onCeiling) {
    onLeft_ = onLeft;
    onRight_ = onRight;
    onFloor_ = onFloor;
    onCeiling_ = onCeiling;
    // Edges are still recorded while grabbed or flying, so hitCeiling and resetNest see current
    // contact, but no steering happens.
    if (state_ == ClimberState::grabbed || state_ == ClimberState::flying) return;
    if (isAtTargetCorner()) {
        if (state_ == ClimberState::walking || state_ == ClimberState::climbing || state_ == ClimberState::resting) {
            velocity_ = {};
            restElapsed_ = nestElapsed_ = busyElapsed_ = 0;
            state_ = ClimberState::webbing;
        }
        return;
    }
    steerTowardTarget();
}

void ClimberModel::hitHorizontalBoundary() {
    if (state_ == ClimberState::walking) {
        state_ = ClimberState::climbing;
        climbSign_ = targetIsTop() ? 1 : -1;
    } else if (state_ == ClimberState::flying) {
        // A thrown spider bounces off the side with its horizontal speed reversed and cut to 35%,
        // so 200 becomes −70.
        velocity_.x *= -0.35;
    }
}

void ClimberModel::hitCeiling() {
    if (state_ == ClimberState::flying) {
        if (velocity_.y > 0) velocity_.y = 0;
    } else if (state_ == ClimberState::climbing && climbSign_ > 0) {
        // Under the ceiling the spider waits (sign 0) when the target is a top corner and it is on
        // a side wall. Otherwise it heads back down.
        climbSign_ = targetIsTop() && (onLeft_ || onRight_) ? 0 : -1;
    }
}

void ClimberModel::land() {
    // Only a fall or a downward climb ends on the floor.
    if (state_ == ClimberState::flying || (state_ == ClimberState::climbing && climbSign_ < 0)) {
        beginRest(ClimberState::walking);
    }
}

void ClimberModel::beginRest(ClimberState resume) {
    velocity_ = {};
    const bool climbs = resume == ClimberState::climbing;
    if (!climbs) climbSign_ = 1;
    resumeAfterRest_ = climbs ? ClimberState::climbing : ClimberState::walking;
    busyElapsed_ = restElapsed_ = 0;
    state_ = ClimberState::resting;
}

void ClimberModel::resetNest() {
    if (isNest(state_)) {
        hatchlingCount_ = 0;
        nestElapsed_ = 0;
        state_ = onFloor_ ? ClimberState::walking : ClimberState::climbing;
        advanceTargetCorner();
        return;
    }
    // Outside a nest, only a hatched brood forces a new target.
    const bool hadBrood = hatchlingCount_ > 0;
    hatchlingCount_ = 0;
    nestElapsed_ = 0;
    if (hadBrood) advanceTargetCorner();
}

void ClimberModel::advanceTargetCorner() {
    const auto at = std::find(allScreenCorners.begin(), allScreenCorners.end(), targetCorner_);
    // Corners cycle in array order: topRight (index 3) gives (3 + 1) % 4 = 0, which is bottomLeft.
    targetCorner_ = allScreenCorners[std::size_t((at - allScreenCorners.begin() + 1) % allScreenCorners.size())];
}

void ClimberModel::steerTowardTarget() {
    // Off the side walls climbSign_ becomes −1. On a wall it points toward the target's floor or
    // ceiling, and becomes 0 once that edge is touched.
    facing_ = targetCorner_ == ScreenCorner::bottomRight || targetCorner_ == ScreenCorner::topRight ? 1 : -1;
    if (!onLeft_ && !onRight_) {
        climbSign_ = -1;
    } else if (!targetIsTop()) {
        climbSign_ = onFloor_ ? 0 : -1;
    } else {
        climbSign_ = onCeiling_ ? 0 : 1;
    }
}

bool ClimberModel::isAtTargetCorner() const {
    switch (targetCorner_) {
    case ScreenCorner::bottomLeft: return onLeft_ && onFloor_;
    case ScreenCorner::bottomRight: return onRight_ && onFloor_;
    case ScreenCorner::topLeft: return onLeft_ && onCeiling_;
    case ScreenCorner::topRight: return onRight_ && onCeiling_;
    }
    return false;
}

namespace ClimberWebPlacement {

double rotationRadians(ScreenCorner corner) {
    switch (corner) {
    case ScreenCorner::bottomLeft: return std::numbers::pi;
    case ScreenCorner::bottomRight: return -std::numbers::pi / 2;
    case ScreenCorner::topLeft: return std::numbers::pi / 2;
    case ScreenCorner::topRight: return 0;
    }
    return 0;
}

DesktopSize displaySize(DesktopSize unrotated, ScreenCorner corner) {
    const bool quarterTurn = corner == ScreenCorner::bottomRight || corner == ScreenCorner::topLeft;
    return quarterTurn ? DesktopSize{unrotated.height, unrotated.width} : unrotated;
}

DesktopPoint origin(const DesktopRect& playfield, DesktopSize size, ScreenCorner corner) {
    switch (corner) {
    case ScreenCorner::bottomLeft: return {playfield.minX(), playfield.minY()};
    case ScreenCorner::bottomRight: return {playfield.maxX() - size.width, playfield.minY()};
    case ScreenCorner::topLeft: return {playfield.minX(), playfield.maxY() - size.height};
    case ScreenCorner::topRight: return {playfield.maxX() - size.width, playfield.maxY() - size.height};
    }
    return {};
}

DesktopSize fittedSize(DesktopSize native, double maxSide) {
    // The scale is the tighter side limit, capped at 1. For 300×200 fitted into 120, min(0.6, 0.4,
    // 1) = 0.4, which gives 120×80.
    if (!(native.width > 0) || !(native.height > 0) || !(maxSide > 0)) return {};
    const double s = std::min({maxSide / native.height, maxSide / native.width, 1.0});
    return {std::round(native.width * s), std::round(native.height * s)};
}

}  // namespace ClimberWebPlacement

}  // namespace glimmets

#include "Characters/Zuvudo/ZuvudoBoneModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetModelConformance.h"
#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

DesktopPoint finite(DesktopPoint v) { return {motion::finiteOrZero(v.x), motion::finiteOrZero(v.y)}; }

// Any delta beyond the cap counts as the cap, an infinite one too; a NaN or a negative one as nothing.
double clampedStep(double deltaTime) {
    return deltaTime > GlimmetHostTick::maxDeltaTime ? GlimmetHostTick::maxDeltaTime
                                                     : GlimmetHostTick::clampedDeltaTime(deltaTime);
}

}  // namespace

GlimmetPresentation ZuvudoBoneModel::presentation() const {
    return GlimmetThrownObjectRule::presentation(state_ == ZuvudoBoneState::landing);
}

GlimmetActivityClass ZuvudoBoneModel::simulationActivityClass() const {
    return GlimmetThrownObjectRule::activity(state_ == ZuvudoBoneState::airborne);
}

void ZuvudoBoneModel::grab() {
    state_ = ZuvudoBoneState::grabbed;
    velocity_ = {};
    suspendedVelocity_ = {};
}

void ZuvudoBoneModel::release(DesktopPoint velocity) { fly(velocity); }

void ZuvudoBoneModel::fly(DesktopPoint velocity) {
    // A broken throw estimate must not carry the panel off to nowhere.
    velocity_ = finite(velocity);
    state_ = ZuvudoBoneState::airborne;
    flightArms_ = true;
}

void ZuvudoBoneModel::leaveSupport() {
    fly({});
    flightArms_ = false;
}

void ZuvudoBoneModel::applyContactImpulse(DesktopPoint impulse) {
    switch (state_) {
    case ZuvudoBoneState::controlled: return;
    case ZuvudoBoneState::airborne: velocity_ = finite(impulse); return;
    default: break;
    }
    const double length = std::hypot(impulse.x, impulse.y);
    if (std::isfinite(length) && length >= minimumContactImpulse) fly(impulse);
}

DesktopPoint ZuvudoBoneModel::step(double deltaTime) {
    const double dt = clampedStep(deltaTime);
    if (!(dt > 0)) return {};
    switch (state_) {
    case ZuvudoBoneState::airborne:
        velocity_.y += tuning_.gravity * dt;
        velocity_.x *= std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
        return {velocity_.x * dt, velocity_.y * dt};
    case ZuvudoBoneState::landing:
        state_ = ZuvudoBoneState::idle;
        velocity_ = {};
        return {};
    default: return {};
    }
}

void ZuvudoBoneModel::hitHorizontalBoundary() {
    if (state_ == ZuvudoBoneState::airborne) velocity_.x = -tuning_.wallBounce * velocity_.x;
}

void ZuvudoBoneModel::hitCeiling() {
    if (state_ == ZuvudoBoneState::airborne && velocity_.y > 0) velocity_.y = -tuning_.ceilingBounce * velocity_.y;
}

void ZuvudoBoneModel::land() {
    if (state_ != ZuvudoBoneState::airborne) return;
    if (std::fabs(velocity_.y) >= tuning_.minBounceSpeed) {
        velocity_.y = std::fabs(velocity_.y) * tuning_.bounce;
        return;
    }
    // At rest nothing of the flight is kept: a fetch sets what it takes over aside, and a sideways speed
    // kept here would fling the presented bone off again (and arm it for another fetch).
    velocity_ = {};
    state_ = ZuvudoBoneState::idle;
    if (flightArms_) isFetchArmed_ = true;
}

void ZuvudoBoneModel::enterInteractionControlled() {
    if (state_ == ZuvudoBoneState::controlled) return;
    suspendedVelocity_ = state_ == ZuvudoBoneState::grabbed ? DesktopPoint{} : velocity_;
    velocity_ = {};
    state_ = ZuvudoBoneState::controlled;
}

void ZuvudoBoneModel::exitInteractionControlled(std::optional<DesktopPoint> resuming) {
    if (state_ != ZuvudoBoneState::controlled) return;
    velocity_ = finite(resuming.value_or(suspendedVelocity_));
    suspendedVelocity_ = {};
    if (std::hypot(velocity_.x, velocity_.y) < 1) {
        velocity_ = {};
        state_ = ZuvudoBoneState::idle;
    } else {
        state_ = ZuvudoBoneState::airborne;
        flightArms_ = true;
    }
}

}  // namespace glimmets

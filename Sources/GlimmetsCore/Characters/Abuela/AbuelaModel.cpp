#include "Characters/Abuela/AbuelaModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetModelConformance.h"
#include "Motion/GlimmetGroundWaypointWalk.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

double randomFacing() { return motion::systemUnitRandom() < 0.5 ? -1.0 : 1.0; }

}  // namespace

std::string_view AbuelaGrabbedExpressions::resourceStem(AbuelaGrabbedExpression expression) {
    switch (expression) {
    case AbuelaGrabbedExpression::standard: return "abuela-grabbed";
    case AbuelaGrabbedExpression::deadpan: return "abuela-grabbed-deadpan-1";
    case AbuelaGrabbedExpression::intensity: return "abuela-grabbed-expression-intensity-3";
    }
    return "abuela-grabbed";
}

AbuelaGrabbedExpression AbuelaGrabbedExpressions::pick(double randomUnit) {
    if (!(randomUnit >= 0)) return AbuelaGrabbedExpression::standard;
    const double index = std::min(std::floor(randomUnit * 3), 2.0);
    return allCases[static_cast<std::size_t>(index)];
}

AbuelaModel::AbuelaModel(const AbuelaTuning& tuning, FacingChooser chooseFacing, IntervalSource randomBlinkInterval,
                         UnitRandom randomUnit)
    : tuning_(tuning),
      ambientBlink_(tuning_.ambientBlink, std::move(randomBlinkInterval)),
      chooseFacing_(chooseFacing ? std::move(chooseFacing) : FacingChooser(randomFacing)),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(motion::systemUnitRandom)) {}

GlimmetPresentation AbuelaModel::presentation() const {
    const bool inHand = state_ == AbuelaState::grabbed || state_ == AbuelaState::flying;
    return {.isParachuteVisible = false, .landing = !inHand, .landingProgress = inHand ? 0.0 : 1.0};
}

void AbuelaModel::clearPresentationFlags() {
    isCatchPresentation_ = false;
    isReconcilePresentation_ = false;
    isWindUpPresentation_ = false;
}

void AbuelaModel::grab() {
    groundRoaming_.clearTarget();
    // Dropped again, she may wind up at once.
    attentionCooldownRemaining_ = 0;
    clearPresentationFlags();
    grabbedExpression_ = AbuelaGrabbedExpressions::pick(randomUnit_());
    enter(AbuelaState::grabbed);
    velocity_ = {};
}

void AbuelaModel::release(DesktopPoint velocity) {
    clearPresentationFlags();
    velocity_ = motion::finiteOrZero(velocity);
    enter(AbuelaState::flying);
}

void AbuelaModel::applyContactImpulse(DesktopPoint impulse) {
    if (!motion::isFinite(impulse)) return;
    if (state_ == AbuelaState::flying) {
        velocity_ = impulse;
        return;
    }
    if (std::hypot(impulse.x, impulse.y) >= minimumContactImpulse) release(impulse);
}

DesktopPoint AbuelaModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (!(dt > 0)) return {};
    attentionCooldownRemaining_ = std::max(0.0, attentionCooldownRemaining_ - dt);
    ambientBlink_.step(dt, state_ <= AbuelaState::gesture);
    eyesClosed_ = ambientBlink_.eyesClosed();

    switch (state_) {
    case AbuelaState::idle: advanceIdle(dt); return {};
    case AbuelaState::rest:
        if (timerReached(dt, tuning_.restDuration)) returnToIdle();
        return {};
    case AbuelaState::wander:
        if (standStill_) {
            returnToIdle();
            return {};
        }
        return wanderMovement(dt);
    case AbuelaState::gesture:
        if (timerReached(dt, tuning_.gestureDuration)) {
            isCatchPresentation_ = false;
            isReconcilePresentation_ = false;
            returnToIdle();
        }
        return {};
    case AbuelaState::attention:
        if (timerReached(dt, tuning_.attentionDuration)) {
            isWindUpPresentation_ = false;
            attentionCooldownRemaining_ = tuning_.attentionCooldown;
            returnToIdle();
        }
        return {};
    case AbuelaState::grabbed: return {};
    case AbuelaState::flying:
        velocity_.y += tuning_.gravity * dt;
        velocity_.x *= std::pow(std::max(0.0, 1 - tuning_.airDragPerSecond), dt);
        return velocity_ * dt;
    case AbuelaState::landing:
        if (timerReached(dt, tuning_.landingDuration)) returnToIdle();
        return {};
    }
    return {};
}

bool AbuelaModel::timerReached(double dt, double duration) {
    stateElapsed_ += dt;
    return stateElapsed_ >= duration;
}

void AbuelaModel::enter(AbuelaState next) {
    state_ = next;
    stateElapsed_ = 0;
    groundRoaming_.clearTarget();
}

void AbuelaModel::advanceIdle(double dt) {
    if (standStill_) return;
    if (!timerReached(dt, tuning_.idleDuration)) return;
    const double u = randomUnit_();
    if (u < 0.4) {
        enter(AbuelaState::wander);
        facing_ = chooseFacing_() >= 0 ? 1 : -1;
        chooseWaypoint(facing_);
    } else if (u < 0.7) {
        enter(AbuelaState::rest);
    } else {
        // An idle gesture leaves the flags alone: outside the sandal gag they are all off.
        enter(AbuelaState::gesture);
    }
}

void AbuelaModel::chooseWaypoint(double preferredFacing) {
    GlimmetGroundWaypointWalk::chooseWaypoint(groundRoaming_, roamingContext_, roamingPolicy_, randomUnit_,
                                              preferredFacing, facing_);
}

DesktopPoint AbuelaModel::wanderMovement(double dt) {
    if (timerReached(dt, tuning_.wanderDuration)) {
        returnToIdle();
        return {};
    }
    const auto walked = GlimmetGroundWaypointWalk::walk(groundRoaming_, roamingContext_, roamingPolicy_, randomUnit_,
                                                        tuning_.walkSpeed, dt, facing_);
    if (walked.arrived) returnToIdle();
    return walked.displacement;
}

void AbuelaModel::hitHorizontalBoundary() {
    if (state_ == AbuelaState::flying) {
        velocity_.x *= -0.3;
    } else if (state_ == AbuelaState::wander) {
        facing_ = -facing_;
        chooseWaypoint(facing_);
    }
}

void AbuelaModel::hitCeiling() {
    if (state_ == AbuelaState::flying) GlimmetContactResponse::stopRising(velocity_);
}

void AbuelaModel::land() {
    if (state_ != AbuelaState::flying) return;
    velocity_ = {};
    enter(AbuelaState::landing);
}

GlimmetActivityClass AbuelaModel::simulationActivityClass() const {
    switch (state_) {
    case AbuelaState::idle:
    case AbuelaState::rest: return GlimmetActivityClass::idle;
    case AbuelaState::gesture: return GlimmetActivityClass::active;
    default: return GlimmetActivityClass::realtime;
    }
}

void AbuelaModel::faceToward(double horizontalDirection) {
    facing_ = GlimmetDragFacing::tolerantFacing(facing_ > 0 ? 1 : -1, horizontalDirection);
}

void AbuelaModel::setStandStillEnabled(bool enabled) {
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (!enabled) return;
    if (state_ == AbuelaState::wander) returnToIdle();
    velocity_ = {};
}

bool AbuelaModel::beginGestureFamily(bool isCatch, bool isReconcile) {
    if (state_ == AbuelaState::grabbed || state_ == AbuelaState::flying || state_ == AbuelaState::landing) return false;
    isCatchPresentation_ = isCatch;
    isReconcilePresentation_ = isReconcile;
    isWindUpPresentation_ = false;
    enter(AbuelaState::gesture);
    return true;
}

bool AbuelaModel::beginAttentionFamily(double horizontalDirection, bool isWindUp) {
    if (state_ > AbuelaState::gesture || attentionCooldownRemaining_ > 0) return false;
    if (isWindUp) {
        isWindUpPresentation_ = true;
        isCatchPresentation_ = false;
        isReconcilePresentation_ = false;
    } else {
        isWindUpPresentation_ = false;
    }
    faceToward(horizontalDirection);
    enter(AbuelaState::attention);
    return true;
}

}  // namespace glimmets

#include "Characters/Pirate/PirateModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetModelConformance.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

double randomFacing() { return motion::systemUnitRandom() < 0.5 ? -1.0 : 1.0; }

}  // namespace

PirateModel::PirateModel(const PirateTuning& tuning, FacingChooser chooseFacing, IntervalSource randomBlinkInterval,
                         UnitRandom randomUnit)
    : tuning_(tuning),
      ambientBlink_(tuning.ambientBlink, std::move(randomBlinkInterval)),
      chooseFacing_(chooseFacing ? std::move(chooseFacing) : FacingChooser(randomFacing)),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(motion::systemUnitRandom)) {}

bool PirateModel::isBusy() const {
    return state_ == PirateState::grabbed || state_ == PirateState::flying || state_ == PirateState::landing;
}

int PirateModel::walkFrame() const {
    if (state_ != PirateState::swagger || standStill_ || !(tuning_.walkFrameDuration > 0)) return 0;
    return static_cast<int>(walkElapsed_ / tuning_.walkFrameDuration) % PirateTuning::walkFrameCount;
}

bool PirateModel::wantsGroundMotion() const {
    return (state_ == PirateState::swagger || state_ == PirateState::chasing) && !standStill_;
}

GlimmetPresentation PirateModel::presentation() const {
    const bool inHand = state_ == PirateState::grabbed || state_ == PirateState::flying;
    return {.isParachuteVisible = false, .landing = !inHand, .landingProgress = inHand ? 0.0 : 1.0};
}

void PirateModel::enter(PirateState next) {
    state_ = next;
    stateElapsed_ = 0;
    walkElapsed_ = 0;
    groundRoaming_.clearTarget();
}

void PirateModel::grab() {
    pairInteractionLocked_ = false;
    enter(PirateState::grabbed);
    velocity_ = {};
}

void PirateModel::release(DesktopPoint velocity) {
    pairInteractionLocked_ = false;
    velocity_ = motion::finiteOrZero(velocity);
    enter(PirateState::flying);
}

void PirateModel::applyContactImpulse(DesktopPoint impulse) {
    if (state_ == PirateState::flying || !motion::isFinite(impulse)) return;
    if (std::hypot(impulse.x, impulse.y) < minimumContactImpulse) return;
    release(impulse);
}

DesktopPoint PirateModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (!(dt > 0)) return {};
    ambientBlink_.step(dt, state_ == PirateState::idle || state_ == PirateState::studyingMap ||
                               state_ == PirateState::swagger);
    eyesClosed_ = ambientBlink_.eyesClosed();

    switch (state_) {
    case PirateState::idle:
        if (standStill_ || pairInteractionLocked_) return {};
        stateElapsed_ += dt;
        if (stateElapsed_ >= tuning_.idleDuration) enter(PirateState::studyingMap);
        return {};
    case PirateState::studyingMap:
        if (standStill_ || pairInteractionLocked_) return {};
        stateElapsed_ += dt;
        if (stateElapsed_ >= tuning_.mapDuration) enterSwagger();
        return {};
    case PirateState::swagger:
        if (standStill_) {
            enter(PirateState::idle);
            return {};
        }
        walkElapsed_ += dt;
        return swaggerMovement(dt);
    case PirateState::flourish: timedAdvance(dt, tuning_.flourishDuration); return {};
    case PirateState::celebrating: timedAdvance(dt, tuning_.celebrationDuration); return {};
    case PirateState::frustrated: timedAdvance(dt, tuning_.frustrationDuration); return {};
    case PirateState::landing: timedAdvance(dt, tuning_.landingDuration); return {};
    case PirateState::chasing:
        if (standStill_) {
            pairInteractionLocked_ = false;
            enter(PirateState::idle);
            return {};
        }
        return {tuning_.chaseSpeed * facing_ * dt, 0};
    case PirateState::flying:
        velocity_.y += tuning_.gravity * dt;
        velocity_.x *= std::pow(std::max(0.0, 1 - tuning_.airDragPerSecond), dt);
        return {velocity_.x * dt, velocity_.y * dt};
    case PirateState::suspicious:
    case PirateState::hatStolen:
    case PirateState::mapStolen:
    case PirateState::swordTug:
    case PirateState::grabbed: return {};
    }
    return {};
}

void PirateModel::timedAdvance(double dt, double duration) {
    // A pair act holds every timer.
    if (pairInteractionLocked_) return;
    stateElapsed_ += dt;
    if (stateElapsed_ >= duration) enter(PirateState::idle);
}

void PirateModel::enterSwagger() {
    state_ = PirateState::swagger;
    stateElapsed_ = 0;
    walkElapsed_ = 0;
    facing_ = chooseFacing_() >= 0 ? 1 : -1;
    chooseWaypoint(facing_);
}

void PirateModel::chooseWaypoint(double preferredFacing) {
    if (!roamingContext_) {
        groundRoaming_.clearTarget();
        return;
    }
    const GlimmetRoamingContext& context = *roamingContext_;
    const DesktopPoint feet = context.feet();
    groundRoaming_.target = GlimmetGroundRoaming::chooseWaypoint(feet, context.playfield, context.panelSize,
                                                                 roamingPolicy_, context.locksToFloor, randomUnit_);
    const double dx = groundRoaming_.target->x - feet.x;
    facing_ = GlimmetDragFacing::tolerantFacing(GlimmetDragFacing::tolerantFacing(facing_ > 0 ? 1 : -1, preferredFacing),
                                                dx);
}

DesktopPoint PirateModel::swaggerMovement(double dt) {
    if (pairInteractionLocked_) return {};
    stateElapsed_ += dt;
    if (stateElapsed_ >= tuning_.swaggerDuration) {
        enter(PirateState::flourish);
        return {};
    }
    const DesktopPoint straight{tuning_.walkSpeed * facing_ * dt, 0};
    if (!roamingContext_) return straight;
    if (!groundRoaming_.target) chooseWaypoint(facing_);
    if (!groundRoaming_.target) return straight;

    const GlimmetRoamingContext& context = *roamingContext_;
    const DesktopPoint feet = context.feet();
    const DesktopPoint target = *groundRoaming_.target;
    const DesktopPoint displacement =
        GlimmetGroundRoaming::movementToward(feet, target, tuning_.walkSpeed, dt, context.locksToFloor);
    facing_ = GlimmetDragFacing::tolerantFacing(facing_ > 0 ? 1 : -1, displacement.x);
    if (GlimmetGroundRoaming::hasArrived(feet, target, roamingPolicy_.arrivalDistance, context.locksToFloor)) {
        enter(PirateState::flourish);
    }
    return displacement;
}

void PirateModel::hitHorizontalBoundary() {
    switch (state_) {
    case PirateState::flying: velocity_.x *= -0.3; break;
    case PirateState::chasing: facing_ = -facing_; break;
    case PirateState::swagger:
        facing_ = -facing_;
        chooseWaypoint(facing_);
        break;
    default: break;
    }
}

void PirateModel::hitCeiling() {
    if (state_ == PirateState::flying) GlimmetContactResponse::stopRising(velocity_);
}

void PirateModel::land() {
    if (state_ != PirateState::flying) return;
    velocity_ = {};
    enter(PirateState::landing);
}

GlimmetActivityClass PirateModel::simulationActivityClass() const {
    switch (state_) {
    case PirateState::idle: return GlimmetActivityClass::idle;
    case PirateState::studyingMap:
    case PirateState::swagger:
    case PirateState::flourish:
    case PirateState::celebrating:
    case PirateState::frustrated: return GlimmetActivityClass::active;
    default: return GlimmetActivityClass::realtime;
    }
}

void PirateModel::faceToward(double horizontalDirection) {
    facing_ = GlimmetDragFacing::tolerantFacing(facing_ > 0 ? 1 : -1, horizontalDirection);
}

void PirateModel::setStandStillEnabled(bool enabled) {
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (enabled && (state_ == PirateState::swagger || state_ == PirateState::chasing)) {
        pairInteractionLocked_ = false;
        enter(PirateState::idle);
    }
    velocity_ = {};
}

bool PirateModel::beginClickFlourish() {
    const bool free = state_ == PirateState::idle || state_ == PirateState::studyingMap || state_ == PirateState::swagger;
    if (!free || pairInteractionLocked_) return false;
    enter(PirateState::flourish);
    return true;
}

void PirateModel::enterPairState(PirateState next, double horizontalDirection) {
    if (isBusy()) return;
    pairInteractionLocked_ = true;
    faceToward(horizontalDirection);
    enter(next);
}

void PirateModel::beginHatTheftReaction(double horizontalDirection) {
    enterPairState(PirateState::hatStolen, horizontalDirection);
}
void PirateModel::beginMapTheftReaction(double horizontalDirection) {
    enterPairState(PirateState::mapStolen, horizontalDirection);
}
void PirateModel::beginSwordTug(double horizontalDirection) { enterPairState(PirateState::swordTug, horizontalDirection); }

void PirateModel::beginChase(double horizontalDirection) {
    if (isBusy()) return;
    standStill_ = false;
    pairInteractionLocked_ = true;
    groundRoaming_.clearTarget();
    faceToward(horizontalDirection);
    if (state_ != PirateState::chasing) enter(PirateState::chasing);
}

void PirateModel::endPairInteraction(bool success) {
    if (isBusy()) return;
    pairInteractionLocked_ = false;
    enter(success ? PirateState::celebrating : PirateState::frustrated);
}

}  // namespace glimmets

#include "ZuzoroRozavModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "World/GlimmetLocalLife.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

ZuzoroRozavModel::ZuzoroRozavModel(const ZuzoroRozavTuning& tuning, const ZuzoroRozavBeatTable& beats,
                                   std::optional<double> initialFacing, GlimmetActivityPolicySource activityPolicy,
                                   UnitRandom randomUnit)
    : beat_(beats.firstBeat),
      tuning_(tuning),
      beats_(beats),
      wanderTargetDuration_(tuning.wanderDuration),
      activityPolicy_(activityPolicy ? std::move(activityPolicy)
                                     : GlimmetActivityPolicySource([] {
                                           return GlimmetActivityPolicy::forMode(GlimmetActivityMode::normal);
                                       })),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(&motion::systemUnitRandom)) {
    if (initialFacing) {
        facing_ = *initialFacing >= 0 ? 1 : -1;
    } else {
        facing_ = drawUnit() < 0.5 ? -1 : 1;
    }
    idleTargetDuration_ = sampleDuration(tuning_.idleDuration, tuning_.maximumIdleDuration);
}

double ZuzoroRozavModel::drawUnit() const { return ZuzoroRozavBeats::cleanedUnit(randomUnit_()); }

double ZuzoroRozavModel::sampleDuration(double minimum, double maximum) const {
    const double lo = std::isfinite(minimum) ? std::max(minimum, 0.01) : 0.01;
    const double hi = std::isfinite(maximum) && maximum >= lo ? maximum : lo;
    if (!(lo < hi)) return lo;
    return lo + (hi - lo) * drawUnit();
}

int ZuzoroRozavModel::walkFrame() const {
    if (state_ != ZuzoroRozavState::walking) return 0;
    const double frames = std::floor(walkElapsed_ / tuning_.walkFrameDuration);
    if (!std::isfinite(frames)) return 0;
    return static_cast<int>(std::fmod(frames, ZuzoroRozavTuning::walkFrameCount));
}

int ZuzoroRozavModel::beatFrame() const { return beats_.frameAt ? beats_.frameAt(beat_, actionElapsed_) : 0; }

bool ZuzoroRozavModel::canBeginAction() const {
    return state_ == ZuzoroRozavState::idle || state_ == ZuzoroRozavState::walking ||
           state_ == ZuzoroRozavState::action;
}

bool ZuzoroRozavModel::startBeat(int beat) {
    if (!beats_.isManual(beat) || !canBeginAction()) return false;
    beginAction(beat, false);
    return true;
}

void ZuzoroRozavModel::cancelAction() {
    if (state_ != ZuzoroRozavState::action) return;
    activeActionIsAmbient_ = false;
    enterIdle();
}

GlimmetPresentation ZuzoroRozavModel::presentation() const {
    const bool settled = state_ != ZuzoroRozavState::grabbed && state_ != ZuzoroRozavState::flying;
    return {false, settled, settled ? 1.0 : 0.0};
}

void ZuzoroRozavModel::resetClocks() {
    idleElapsed_ = 0;
    walkElapsed_ = 0;
    actionElapsed_ = 0;
    velocity_ = {};
}

void ZuzoroRozavModel::enterIdle() {
    resetClocks();
    idleTargetDuration_ = sampleDuration(tuning_.idleDuration, tuning_.maximumIdleDuration);
    state_ = ZuzoroRozavState::idle;
}

void ZuzoroRozavModel::startWandering() {
    resetClocks();
    wanderTargetDuration_ = sampleDuration(tuning_.wanderDuration, tuning_.maximumWanderDuration);
    state_ = ZuzoroRozavState::walking;
}

void ZuzoroRozavModel::beginAction(int beat, bool isAmbient) {
    beat_ = beat;
    resetClocks();
    landingElapsed_ = 0;
    activeActionIsAmbient_ = isAmbient;
    hasCompletedWanderSinceAction_ = false;
    state_ = ZuzoroRozavState::action;
}

void ZuzoroRozavModel::grab() {
    resetClocks();
    landingElapsed_ = 0;
    activeActionIsAmbient_ = false;
    hasCompletedWanderSinceAction_ = false;
    state_ = ZuzoroRozavState::grabbed;
}

void ZuzoroRozavModel::release(DesktopPoint velocity) {
    grab();
    // A broken estimate must not poison the flight: non-finite components count as 0.
    velocity_ = {motion::finiteOrZero(velocity.x), motion::finiteOrZero(velocity.y)};
    if (velocity_.x != 0) facing_ = velocity_.x > 0 ? 1 : -1;
    state_ = ZuzoroRozavState::flying;
}

void ZuzoroRozavModel::applyContactImpulse(DesktopPoint impulse) {
    if (state_ == ZuzoroRozavState::flying) {
        velocity_ = impulse;
    } else if (std::hypot(impulse.x, impulse.y) >= minimumContactImpulse) {
        release(impulse);
    }
}

DesktopPoint ZuzoroRozavModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (!(dt > 0)) return {};
    ambientActionCooldownRemaining_ = std::max(ambientActionCooldownRemaining_ - dt, 0.0);
    switch (state_) {
    case ZuzoroRozavState::idle:
        stepIdle(dt);
        return {};
    case ZuzoroRozavState::walking: {
        if (standStill_) {
            enterIdle();
            return {};
        }
        walkElapsed_ += dt;
        const double dx = dt * tuning_.walkSpeed * facing_;
        if (walkElapsed_ >= wanderTargetDuration_) {
            hasCompletedWanderSinceAction_ = true;
            enterIdle();
        }
        return {dx, 0};  // the tick that ends the wander still moves
    }
    case ZuzoroRozavState::grabbed:
        return {};
    case ZuzoroRozavState::flying:
        velocity_.y += tuning_.gravity * dt;
        velocity_.x *= std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
        return {velocity_.x * dt, velocity_.y * dt};
    case ZuzoroRozavState::landing:
        landingElapsed_ += dt;
        if (landingElapsed_ >= tuning_.landingDuration) {
            landingElapsed_ = 0;
            activeActionIsAmbient_ = false;
            hasCompletedWanderSinceAction_ = false;
            enterIdle();
        }
        return {};
    case ZuzoroRozavState::action:
        actionElapsed_ += dt;
        if (actionElapsed_ >= beats_.playbackDuration(beat_)) {
            const bool ambient = activeActionIsAmbient_;
            activeActionIsAmbient_ = false;
            if (ambient && !standStill_) {
                startWandering();
            } else {
                enterIdle();
            }
        }
        return {};
    }
    return {};
}

void ZuzoroRozavModel::stepIdle(double dt) {
    if (standStill_) return;  // the idle clock is frozen
    idleElapsed_ += dt;
    if (idleElapsed_ < idleTargetDuration_) return;
    idleElapsed_ = 0;
    if (hasCompletedWanderSinceAction_ && ambientActionCooldownRemaining_ <= 0) {
        const std::optional<double> chance = activityPolicy_().ambientOfferChance(tuning_.ambientActionChance);
        if (chance && GlimmetLocalLife::acceptsChance(ambientActionCooldownRemaining_, *chance, drawUnit())) {
            const int beat = ZuzoroRozavBeats::selectAmbient(beats_.ambientRoster, lastAmbientBeat_, randomUnit_(),
                                                             beats_.firstBeat);
            lastAmbientBeat_ = beat;
            ambientActionCooldownRemaining_ = tuning_.ambientActionCooldown;
            beginAction(beat, true);
            return;
        }
    }
    startWandering();
}

void ZuzoroRozavModel::hitHorizontalBoundary() {
    if (state_ == ZuzoroRozavState::walking) {
        facing_ = -facing_;
    } else if (state_ == ZuzoroRozavState::flying) {
        velocity_.x *= -0.3;
        if (velocity_.x != 0) facing_ = velocity_.x > 0 ? 1 : -1;
    }
}

void ZuzoroRozavModel::hitCeiling() {
    if (state_ == ZuzoroRozavState::flying && velocity_.y > 0) velocity_.y = 0;
}

void ZuzoroRozavModel::land() {
    if (state_ != ZuzoroRozavState::flying) return;
    actionElapsed_ = 0;
    activeActionIsAmbient_ = false;
    velocity_ = {};
    landingElapsed_ = 0;
    walkElapsed_ = 0;
    state_ = ZuzoroRozavState::landing;
}

GlimmetActivityClass ZuzoroRozavModel::simulationActivityClass() const {
    switch (state_) {
    case ZuzoroRozavState::idle:
        return GlimmetActivityClass::idle;
    case ZuzoroRozavState::walking:
        return GlimmetActivityClass::active;
    default:
        return GlimmetActivityClass::realtime;
    }
}

void ZuzoroRozavModel::setStandStillEnabled(bool enabled) {
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (!enabled) return;
    hasCompletedWanderSinceAction_ = false;
    if (state_ == ZuzoroRozavState::walking || state_ == ZuzoroRozavState::action) {
        activeActionIsAmbient_ = false;
        enterIdle();
    }
    velocity_ = {};  // a creature in flight loses its momentum and falls from rest
}

void ZuzoroRozavModel::faceToward(double horizontalDirection) {
    facing_ = strictFacing(static_cast<int>(facing_), horizontalDirection);
}

}  // namespace glimmets

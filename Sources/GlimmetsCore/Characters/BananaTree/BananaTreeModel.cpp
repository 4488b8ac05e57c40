/*
 * Tracks the banana tree's body (idle, grabbed, flying, landing) alongside a pickup phase that
 * monkeys move through. A banana is first available, then reserved by one monkey id, then in a
 * pick beat, then in a cooldown that returns it to available. The body gates the phase: only an
 * idle tree is a banana source, and grabbing drops a plain reservation. step advances the cooldown
 * in every body state before the body's own motion.
 */
#include "Characters/BananaTree/BananaTreeModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetModelConformance.h"
#include "Motion/GlimmetPhaseTimer.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using Kind = BananaTreePickupPhase::Kind;

GlimmetWalkerRole roleOf(BananaTreeState state) {
    switch (state) {
    case BananaTreeState::idle: break;
    case BananaTreeState::grabbed: return GlimmetWalkerRole::grabbed;
    case BananaTreeState::flying: return GlimmetWalkerRole::flying;
    case BananaTreeState::landing: return GlimmetWalkerRole::landing;
    }
    // idle, and any value not listed, falls back to the idle role.
    return GlimmetWalkerRole::idle;
}

}  // namespace

bool BananaTreeModel::isBananaSourceAvailable() const {
    return state_ == BananaTreeState::idle && pickupPhase_.kind == Kind::available;
}

std::optional<std::uint64_t> BananaTreeModel::reservedMonkeyId() const {
    // Both a reservation and a pick beat name the monkey holding the banana.
    if (pickupPhase_.kind == Kind::reserved || pickupPhase_.kind == Kind::pickBeat) return pickupPhase_.monkeyId;
    return std::nullopt;
}

double BananaTreeModel::landingProgress() const {
    if (state_ != BananaTreeState::landing || !(tuning_.landingDuration > 0)) return 0;
    // With a 0.35 s landing, 0.175 s in gives 0.5. Past the end, the value stays at 1.
    return std::clamp(stateElapsed_ / tuning_.landingDuration, 0.0, 1.0);
}

void BananaTreeModel::reserve(std::uint64_t monkeyId) {
    // A tree that is already reserved, or not idle, ignores the call, so a second monkey cannot
    // take over.
    if (isBananaSourceAvailable()) pickupPhase_ = BananaTreePickupPhase::reserved(monkeyId);
}

void BananaTreeModel::beginPickBeat(std::uint64_t monkeyId) {
    // While the tree is idle this starts from any pickup phase and restarts pickupElapsed_.
    if (state_ != BananaTreeState::idle) return;
    pickupPhase_ = BananaTreePickupPhase::pickBeat(monkeyId);
    pickupElapsed_ = 0;
}

void BananaTreeModel::releaseReservation() {
    // Only a plain reservation is dropped. A pick beat or cooldown already under way stays.
    if (pickupPhase_.kind == Kind::reserved) pickupPhase_ = BananaTreePickupPhase::available();
}

void BananaTreeModel::completePickup() {
    if (state_ != BananaTreeState::idle) return;
    pickupPhase_ = BananaTreePickupPhase::cooldown();
    pickupElapsed_ = 0;
}

bool BananaTreeModel::stepPickupCooldown(double deltaTime) {
    // True only on the step on which the cooldown ends.
    return advanceCooldown(GlimmetHostTick::clampedDeltaTime(deltaTime));
}

bool BananaTreeModel::advanceCooldown(double dt) {
    if (pickupPhase_.kind != Kind::cooldown) return false;
    pickupElapsed_ += dt;
    // pickupElapsed_ keeps any overshoot until the duration is reached. Then the phase becomes
    // available again and the clock restarts at 0.
    if (pickupElapsed_ < tuning_.pickupCooldownDuration) return false;
    pickupPhase_ = BananaTreePickupPhase::available();
    pickupElapsed_ = 0;
    return true;
}

GlimmetPresentation BananaTreeModel::presentation() const {
    return GlimmetWalkerRule::presentation(roleOf(state_), landingProgress());
}

void BananaTreeModel::grab() {
    // Grabbing a reserved tree frees its banana for other monkeys.
    releaseReservation();
    state_ = BananaTreeState::grabbed;
    velocity_ = {};
    stateElapsed_ = 0;
}

void BananaTreeModel::release(DesktopPoint velocity) {
    velocity_ = velocity;
    state_ = BananaTreeState::flying;
    stateElapsed_ = 0;
}

DesktopPoint BananaTreeModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (!(dt > 0)) return {};
    // The cooldown runs even while the tree is held or flying.
    advanceCooldown(dt);
    switch (state_) {
    case BananaTreeState::flying:
        return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case BananaTreeState::landing:
        // The landing beat ends in idle once phaseTimeUp reports landingDuration has passed.
        if (phaseTimeUp(stateElapsed_, dt, tuning_.landingDuration)) state_ = BananaTreeState::idle;
        return {};
    case BananaTreeState::idle:
    case BananaTreeState::grabbed: return {};
    }
    return {};
}

void BananaTreeModel::hitHorizontalBoundary() {
    // Only a flying tree bounces off a side, by sideBounce.
    if (state_ == BananaTreeState::flying) GlimmetContactResponse::bounceOffSide(velocity_, sideBounce);
}

void BananaTreeModel::land() {
    // Only a flight ends in a landing. A tree dropped straight from the hand stays grabbed here.
    if (state_ != BananaTreeState::flying) return;
    velocity_ = {};
    state_ = BananaTreeState::landing;
    stateElapsed_ = 0;
}

GlimmetActivityClass BananaTreeModel::simulationActivityClass() const {
    return GlimmetWalkerRule::activity(roleOf(state_));
}

}  // namespace glimmets

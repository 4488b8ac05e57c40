// Vovad's simulation step: the click blink, the ambient blink and the rule of each state.

#include "Characters/NeonGauntlet/VovadModel.h"

#include "World/GlimmetLocalLife.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using S = VovadState;
}  // namespace

DesktopPoint VovadModel::step(double deltaTime) {
    const double dt = std::isfinite(deltaTime) ? std::clamp(deltaTime, 0.0, maximumStep) : 0.0;
    if (!(dt > 0)) return {};

    if (clickBlinkRemaining_ > 0) {
        clickBlinkRemaining_ = std::max(clickBlinkRemaining_ - dt, 0.0);
        eyesClosed_ = clickBlinkRemaining_ > 0;
        if (clickBlinkRemaining_ == 0 && resumeWalkAfterClickBlink_ && !standStill_ && state_ == S::idle) {
            resumeWalkAfterClickBlink_ = false;
            transition(S::walking);
        }
        return {};
    }

    ambientBlink_.step(dt, state_ == S::idle && !fightControlled_);
    eyesClosed_ = ambientBlink_.eyesClosed();

    switch (state_) {
    case S::idle: stepIdle(dt); return {};
    case S::walking: return stepWalking(dt);
    case S::grabbed: return {};
    case S::flying: {
        velocity_.y += tuning_.gravity * dt;
        velocity_.x *= std::pow(std::max(1.0 - tuning_.airDragPerSecond, 0.0), dt);
        return {velocity_.x * dt, velocity_.y * dt};
    }
    case S::landing:
        stateElapsed_ = GlimmetLocalLife::advancedElapsed(stateElapsed_, dt);
        if (stateElapsed_ >= tuning_.landingDuration) transition(S::idle);
        return {};
    case S::ambient:
        if (fightControlled_) {
            backToGuard();
            return {};
        }
        ambientElapsed_ = GlimmetLocalLife::advancedElapsed(ambientElapsed_, dt);
        if (ambientElapsed_ >= VovadPoses::ambient.seconds(ambientPose_)) {
            ambientElapsed_ = 0;
            standStillElapsed_ = 0;
            nextStandStillDelay_ = drawStandStillDelay();
            transition(S::idle);
        }
        return {};
    case S::combat: stepCombat(dt); return {};
    case S::jab:
        if (!jab_.advance(VovadPoses::jab, dt)) endReaction();
        return {};
    case S::kick:
        if (!kick_.advance(VovadPoses::kick, dt)) endReaction();
        return {};
    case S::lowKick:
        if (!lowKick_.advance(VovadPoses::lowKick, dt)) endReaction();
        return {};
    case S::roundhouse:
        if (!roundhouse_.advance(VovadPoses::roundhouse, dt)) endReaction();
        return {};
    case S::knockdown:
        if (!knockdown_.advance(VovadPoses::knockdown, dt)) endReaction();
        return {};
    case S::block:
        blockElapsed_ = GlimmetLocalLife::advancedElapsed(blockElapsed_, dt);
        if (blockElapsed_ >= VovadPoses::block.seconds(blockPose_)) endReaction();
        return {};
    case S::hit:
        hitElapsed_ = GlimmetLocalLife::advancedElapsed(hitElapsed_, dt);
        if (hitElapsed_ >= VovadPoses::hit.seconds(hitPose_)) endReaction();
        return {};
    case S::beer:
        if (!beer_.advance(VovadPoses::beer, dt)) transition(S::idle);
        return {};
    case S::baton:
        if (!baton_.advance(VovadPoses::baton, dt)) transition(S::idle);
        return {};
    case S::trashBin:
        if (!trashBin_.advance(VovadPoses::trashBin, dt)) transition(S::idle);
        return {};
    }
    return {};
}

void VovadModel::stepIdle(double dt) {
    if (fightControlled_) {
        backToGuard();
        return;
    }
    if (standStill_) {
        standStillElapsed_ = GlimmetLocalLife::advancedElapsed(standStillElapsed_, dt);
        if (standStillElapsed_ >= nextStandStillDelay_) beginAmbientPose();
        return;
    }
    stateElapsed_ = GlimmetLocalLife::advancedElapsed(stateElapsed_, dt);
    ambientCooldown_ = GlimmetLocalLife::advancedCooldown(ambientCooldown_, dt);
    combatCooldown_ = GlimmetLocalLife::advancedCooldown(combatCooldown_, dt);
    if (stateElapsed_ < tuning_.idleDuration) return;
    stateElapsed_ = 0;
    if (passes(ambientCooldown_, tuning_.ambientPoseChance)) {
        beginAmbientPose();
    } else if (passes(combatCooldown_, tuning_.combatPoseChance)) {
        beginCombatPose();
    } else {
        facing_ = chooseFacing_() < 0 ? -1.0 : 1.0;
        transition(S::walking);
    }
}

DesktopPoint VovadModel::stepWalking(double dt) {
    if (fightControlled_) {
        backToGuard();
        return {};
    }
    if (standStill_) {
        transition(S::idle);
        return {};
    }
    stateElapsed_ = GlimmetLocalLife::advancedElapsed(stateElapsed_, dt);
    walkElapsed_ = GlimmetLocalLife::advancedElapsed(walkElapsed_, dt);
    if (stateElapsed_ >= tuning_.walkDuration) {
        transition(S::idle);
        return {};
    }
    return {dt * tuning_.walkSpeed * facing_, 0};
}

void VovadModel::stepCombat(double dt) {
    if (fightControlled_) return;  // the guard holds; no time passes
    if (standStill_) {
        transition(S::idle);
        return;
    }
    combatElapsed_ = GlimmetLocalLife::advancedElapsed(combatElapsed_, dt);
    if (combatElapsed_ < VovadPoses::combat.seconds(combatPose_)) return;
    combatElapsed_ = 0;
    if (passes(0, tuning_.jabFromCombatChance)) {
        startAttack(S::jab);
    } else if (passes(0, tuning_.kickFromCombatChance)) {
        if (passes(0, tuning_.roundhouseFromKickChance)) {
            startAttack(S::roundhouse);
        } else if (passes(0, tuning_.lowKickFromKickChance)) {
            startAttack(S::lowKick);
        } else {
            startAttack(S::kick);
        }
    } else if (passes(0, tuning_.blockFromCombatChance)) {
        const auto pose = GlimmetLocalLife::selectUniform(VovadPoses::block.allCases(), std::nullopt, drawUnit());
        beginBlock(pose.value_or(VovadBlockPose::high));
    } else {
        transition(S::idle);
    }
}

}  // namespace glimmets

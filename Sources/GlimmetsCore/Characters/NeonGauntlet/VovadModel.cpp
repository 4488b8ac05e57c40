#include "Characters/NeonGauntlet/VovadModel.h"

#include "Hosting/GlimmetModelConformance.h"
#include "World/GlimmetLocalLife.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace glimmets {

namespace {

using S = VovadState;

constexpr std::array<std::string_view, VovadTuning::walkFrameCount> walkStems{
    "vovad-walk-00", "vovad-walk-01", "vovad-walk-02", "vovad-walk-03", "vovad-walk-04", "vovad-walk-05"};

}  // namespace

VovadModel::VovadModel(const VovadTuning& tuning, FacingSource chooseFacing, IntervalSource randomBlinkInterval,
                       UnitSource randomUnit)
    : tuning_(tuning),
      life_(tuning.ambientBlink, tuning.standStillAmbientMinDelay, tuning.standStillAmbientMaxDelay,
            std::move(chooseFacing), std::move(randomBlinkInterval), std::move(randomUnit)) {}

// MARK: - Reading

bool VovadModel::isNeonPropSequenceBusy() const {
    return state_ == S::beer || state_ == S::baton || state_ == S::trashBin;
}

int VovadModel::walkFrame() const {
    return life_.walkFrame(state_ == S::walking, tuning_.walkFrameDuration, VovadTuning::walkFrameCount);
}

std::string_view VovadModel::displayedPoseStem() const {
    switch (state_) {
    case S::idle: return life_.eyesClosed ? "vovad-idle-blink" : "vovad-idle";
    case S::walking: return walkStems[static_cast<std::size_t>(walkFrame())];
    case S::grabbed: return VovadPoses::grabbedStem;
    case S::flying: return "vovad-flying";
    case S::landing: return "vovad-landing";
    case S::ambient: return VovadPoses::ambient.stem(ambientPose_);
    case S::combat: return VovadPoses::combat.stem(combatPose_);
    case S::jab: return VovadPoses::jab.stem(jab_.beat);
    case S::kick: return VovadPoses::kick.stem(kick_.beat);
    case S::lowKick: return VovadPoses::lowKick.stem(lowKick_.beat);
    case S::roundhouse: return VovadPoses::roundhouse.stem(roundhouse_.beat);
    case S::block: return VovadPoses::block.stem(blockPose_);
    case S::hit: return VovadPoses::hit.stem(hitPose_);
    case S::knockdown: return VovadPoses::knockdown.stem(knockdown_.beat);
    case S::beer: return VovadPoses::beer.stem(beer_.beat);
    case S::baton: return VovadPoses::baton.stem(baton_.beat);
    case S::trashBin: return VovadPoses::trashBin.stem(trashBin_.beat);
    }
    return "vovad-idle";
}

double VovadModel::landingProgress() const { return life_.landingProgress(state_ == S::landing, tuning_.landingDuration); }

bool VovadModel::wantsGroundMotion() const { return state_ == S::walking && !life_.standStill && !life_.fightControlled; }

GlimmetPresentation VovadModel::presentation() const {
    return GlimmetWalkerRule::presentation(neonGauntletWalkerRole(state_), landingProgress());
}

GlimmetActivityClass VovadModel::simulationActivityClass() const {
    return GlimmetWalkerRule::activity(neonGauntletWalkerRole(state_), GlimmetActivityClass::active);
}

// MARK: - State changes

void VovadModel::transition(VovadState next) {
    state_ = next;
    life_.stateElapsed = 0;
    if (next != S::walking) life_.walkElapsed = 0;
    if (next != S::ambient) ambientElapsed_ = 0;
    if (next != S::combat) combatElapsed_ = 0;
    if (next != S::jab) jab_.restart(VovadPoses::jab);
    if (next != S::kick) kick_.restart(VovadPoses::kick);
    if (next != S::lowKick) lowKick_.restart(VovadPoses::lowKick);
    if (next != S::roundhouse) roundhouse_.restart(VovadPoses::roundhouse);
    if (next != S::block) blockElapsed_ = 0;
    if (next != S::hit) hitElapsed_ = 0;
    if (next != S::knockdown) knockdown_.restart(VovadPoses::knockdown);
    if (next != S::beer) beer_.restart(VovadPoses::beer);
    if (next != S::baton) baton_.restart(VovadPoses::baton);
    if (next != S::trashBin) trashBin_.restart(VovadPoses::trashBin);
    if (next != S::idle) life_.eyesClosed = false;
}

void VovadModel::backToGuard() {
    combatPose_ = fightGuardPose_;
    combatElapsed_ = 0;
    life_.velocity = {};
    transition(S::combat);
}

void VovadModel::endReaction() {
    if (life_.fightControlled) {
        backToGuard();
    } else {
        transition(S::idle);
    }
}

void VovadModel::beginAmbientPose() {
    const auto pick = GlimmetLocalLife::selectUniform(VovadPoses::ambient.allCases(), lastAmbientPose_, life_.drawUnit());
    ambientPose_ = pick.value_or(VovadAmbientPose::armsCrossed);
    lastAmbientPose_ = ambientPose_;
    ambientElapsed_ = 0;
    life_.ambientCooldown = tuning_.ambientPoseCooldown;
    life_.standStillElapsed = 0;
    life_.eyesClosed = false;
    transition(S::ambient);
}

void VovadModel::beginCombatPose() {
    const auto pick = GlimmetLocalLife::selectUniform(VovadPoses::combat.allCases(), lastCombatPose_, life_.drawUnit());
    combatPose_ = pick.value_or(VovadCombatPose::orthodoxGuard);
    lastCombatPose_ = combatPose_;
    combatElapsed_ = 0;
    life_.combatCooldown = tuning_.combatPoseCooldown;
    life_.standStillElapsed = 0;
    life_.eyesClosed = false;
    transition(S::combat);
}

void VovadModel::beginHitPose(VovadHitPose pose) {
    life_.velocity = {};
    life_.clearBlink();
    hitPose_ = pose;
    hitElapsed_ = 0;
    transition(S::hit);
}

void VovadModel::beginHit(DesktopPoint impulse) {
    life_.faceToward(impulse.x);
    life_.velocity = {};
    life_.clearBlink();
    if (std::hypot(impulse.x, impulse.y) >= tuning_.knockdownImpulseThreshold &&
        life_.passes(0, tuning_.knockdownFromHeavyImpulseChance)) {
        beginKnockdown();
        return;
    }
    const auto pick = GlimmetLocalLife::selectUniform(VovadPoses::hit.allCases(), lastHitPose_, life_.drawUnit());
    const VovadHitPose pose = pick.value_or(VovadHitPose::light);
    lastHitPose_ = pose;
    beginHitPose(pose);
}

void VovadModel::startAttack(VovadState attack) {
    life_.clearBlink();
    transition(attack);  // leaving another attack restarts it; the new one starts at its first beat
    switch (attack) {
    case S::jab: jab_.restart(VovadPoses::jab); break;
    case S::kick: kick_.restart(VovadPoses::kick); break;
    case S::lowKick: lowKick_.restart(VovadPoses::lowKick); break;
    case S::roundhouse: roundhouse_.restart(VovadPoses::roundhouse); break;
    default: break;
    }
}

// MARK: - Host events

void VovadModel::grab() {
    life_.fightControlled = false;
    life_.velocity = {};
    life_.clearBlink();
    transition(S::grabbed);
}

void VovadModel::release(DesktopPoint velocity) {
    life_.faceToward(velocity.x);
    life_.velocity = velocity;
    life_.eyesClosed = false;
    transition(S::flying);
}

void VovadModel::applyContactImpulse(DesktopPoint impulse) {
    if (life_.fightControlled || isNeonPropSequenceBusy()) return;
    if (state_ == S::flying) {
        life_.velocity = impulse;
        return;
    }
    if (state_ == S::grabbed || state_ == S::landing) return;
    if (std::hypot(impulse.x, impulse.y) >= minimumContactImpulse) beginHit(impulse);
}

void VovadModel::hitHorizontalBoundary() { life_.hitHorizontalBoundary(state_ == S::walking, state_ == S::flying); }

void VovadModel::hitCeiling() { life_.hitCeiling(state_ == S::flying); }

void VovadModel::land() {
    if (state_ != S::flying) return;
    life_.velocity = {};
    life_.eyesClosed = false;
    transition(S::landing);
}

void VovadModel::faceToward(double horizontalDirection) { life_.faceToward(horizontalDirection); }

void VovadModel::setStandStillEnabled(bool enabled) {
    if (enabled == life_.standStill) return;
    if (!enabled) {
        life_.standStill = false;
        return;
    }
    if (life_.fightControlled) endFightControl();
    life_.standStill = true;
    if (state_ != S::idle && state_ != S::grabbed && state_ != S::flying && state_ != S::landing) transition(S::idle);
    life_.velocity = {};
    life_.newStandStillWait();
}

bool VovadModel::beginClickBlink() {
    if (life_.fightControlled || life_.clickBlinkRemaining > 0) return false;
    switch (state_) {
    case S::combat:
        startAttack(S::jab);
        return true;
    case S::ambient:
        life_.resumeWalkAfterClickBlink = false;
        transition(S::idle);
        break;
    case S::walking:
        life_.resumeWalkAfterClickBlink = !life_.standStill;
        transition(S::idle);
        break;
    case S::idle: life_.resumeWalkAfterClickBlink = false; break;
    default: return false;
    }
    life_.startClickBlink();
    return true;
}

// MARK: - Fight control

bool VovadModel::beginFightControl(VovadCombatPose guardPose, double horizontalDirection) {
    if (life_.standStill) return false;
    switch (state_) {
    case S::grabbed:
    case S::flying:
    case S::landing:
    case S::beer:
    case S::baton:
    case S::trashBin: return false;
    default: break;
    }
    life_.fightControlled = true;
    fightGuardPose_ = guardPose;
    combatPose_ = guardPose;
    faceToward(horizontalDirection);
    life_.clearBlink();
    life_.velocity = {};
    transition(S::combat);
    return true;
}

bool VovadModel::fightGuard(VovadCombatPose pose) {
    if (refusesFight()) return false;
    fightGuardPose_ = pose;
    combatPose_ = pose;
    transition(S::combat);
    return true;
}

bool VovadModel::fightJab() {
    if (refusesFight()) return false;
    startAttack(S::jab);
    return true;
}

bool VovadModel::fightKick() {
    if (refusesFight()) return false;
    startAttack(S::kick);
    return true;
}

bool VovadModel::fightLowKick() {
    if (refusesFight()) return false;
    startAttack(S::lowKick);
    return true;
}

bool VovadModel::fightRoundhouse() {
    if (refusesFight()) return false;
    startAttack(S::roundhouse);
    return true;
}

bool VovadModel::fightBlock(VovadBlockPose pose) {
    if (refusesFight()) return false;
    beginBlock(pose);
    return true;
}

bool VovadModel::fightKnockdown() {
    if (refusesFight()) return false;
    beginKnockdown();
    return true;
}

bool VovadModel::fightHit(VovadHitPose pose) {
    if (refusesFight()) return false;
    if ((pose == VovadHitPose::heavy || pose == VovadHitPose::stunned) &&
        life_.passes(0, tuning_.fightKnockdownAfterHeavyHitChance)) {
        return fightKnockdown();
    }
    beginHitPose(pose);
    return true;
}

void VovadModel::endFightControl() {
    if (refusesFight()) return;
    life_.fightControlled = false;
    life_.clearBlink();
    life_.velocity = {};
    transition(S::idle);
}

void VovadModel::beginBlock(VovadBlockPose pose) {
    blockPose_ = pose;
    blockElapsed_ = 0;
    life_.clearBlink();
    transition(S::block);
}

void VovadModel::beginKnockdown() {
    life_.velocity = {};
    life_.clearBlink();
    transition(S::knockdown);
    knockdown_.restart(VovadPoses::knockdown);
}

bool VovadModel::applyPoliceBatonHit(double fromHorizontalDirection, double knockdownChance) {
    if (state_ == S::grabbed || state_ == S::flying || state_ == S::landing) return false;
    const double chance = std::isfinite(knockdownChance) ? std::clamp(knockdownChance, 0.0, 1.0) : 0.45;
    const bool knocksDown = life_.passes(0, chance);
    if (life_.fightControlled) {
        if (knocksDown) {
            fightKnockdown();
        } else {
            beginHitPose(VovadHitPose::heavy);
        }
        return true;
    }
    if (knocksDown) {
        beginKnockdown();
        return true;
    }
    const double direction =
        fromHorizontalDirection != 0 && std::isfinite(fromHorizontalDirection) ? fromHorizontalDirection : life_.facing;
    beginHit({direction, 0});
    return state_ == S::hit || state_ == S::knockdown;
}

// MARK: - World objects

bool VovadModel::canBeginWorldObjectInteraction() const {
    return life_.mayInteract(state_ == S::idle || state_ == S::walking || state_ == S::ambient || state_ == S::combat);
}

bool VovadModel::beginOrContinueWorldObjectApproach(double horizontalDirection) {
    if (!canBeginWorldObjectInteraction()) return false;
    faceToward(horizontalDirection);
    if (state_ != S::walking) transition(S::walking);
    return true;
}

GlimmetWorldObjectCapabilities VovadModel::worldObjectResponseCapabilities() const {
    return {GlimmetWorldObjectCapability::improvisedBottle, GlimmetWorldObjectCapability::improvisedHeavy};
}

bool VovadModel::beginBeerBottleSequence() {
    if (!canBeginWorldObjectInteraction()) return false;
    life_.velocity = {};
    life_.clearBlink();
    transition(S::beer);
    beer_.restart(VovadPoses::beer);
    return true;
}

bool VovadModel::beginPoliceBatonSequence() {
    if (!canBeginWorldObjectInteraction()) return false;
    life_.velocity = {};
    life_.clearBlink();
    transition(S::baton);
    baton_.restart(VovadPoses::baton);
    return true;
}

bool VovadModel::beginTrashBinSequence() {
    if (!canBeginWorldObjectInteraction()) return false;
    life_.velocity = {};
    life_.clearBlink();
    transition(S::trashBin);
    trashBin_.restart(VovadPoses::trashBin);
    return true;
}

}  // namespace glimmets

#include "Characters/NeonGauntlet/VovadModel.h"

#include "Hosting/GlimmetModelConformance.h"
#include "Motion/MotionMath.h"
#include "World/GlimmetLocalLife.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace glimmets {

namespace {

using S = VovadState;

double sign(double value) { return value < 0 ? -1.0 : 1.0; }

GlimmetWalkerRole roleOf(S state) {
    switch (state) {
    case S::idle: return GlimmetWalkerRole::idle;
    case S::walking: return GlimmetWalkerRole::walking;
    case S::grabbed: return GlimmetWalkerRole::grabbed;
    case S::flying: return GlimmetWalkerRole::flying;
    case S::landing: return GlimmetWalkerRole::landing;
    default: return GlimmetWalkerRole::other;
    }
}

constexpr std::array<std::string_view, VovadTuning::walkFrameCount> walkStems{
    "vovad-walk-00", "vovad-walk-01", "vovad-walk-02", "vovad-walk-03", "vovad-walk-04", "vovad-walk-05"};

}  // namespace

VovadModel::VovadModel(const VovadTuning& tuning, FacingSource chooseFacing, IntervalSource randomBlinkInterval,
                       UnitSource randomUnit)
    : tuning_(tuning),
      chooseFacing_(chooseFacing ? std::move(chooseFacing) : FacingSource([] {
          return motion::systemUnitRandom() < 0.5 ? -1.0 : 1.0;
      })),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitSource(motion::systemUnitRandom)),
      ambientBlink_(tuning.ambientBlink, randomBlinkInterval ? std::move(randomBlinkInterval) : IntervalSource([] {
          return 2.8 + motion::systemUnitRandom() * (6.5 - 2.8);
      })) {
    nextStandStillDelay_ = drawStandStillDelay();
}

// MARK: - Reading

bool VovadModel::isNeonPropSequenceBusy() const {
    return state_ == S::beer || state_ == S::baton || state_ == S::trashBin;
}

int VovadModel::walkFrame() const {
    if (state_ != S::walking || !(tuning_.walkFrameDuration > 0)) return 0;
    const double frames = std::floor(walkElapsed_ / tuning_.walkFrameDuration);
    if (!std::isfinite(frames) || frames < 0) return 0;
    return static_cast<int>(std::fmod(frames, VovadTuning::walkFrameCount));
}

std::string_view VovadModel::displayedPoseStem() const {
    switch (state_) {
    case S::idle: return eyesClosed_ ? "vovad-idle-blink" : "vovad-idle";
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

double VovadModel::landingProgress() const {
    if (state_ != S::landing) return 0;
    if (!(tuning_.landingDuration > 0)) return 1;
    return std::clamp(stateElapsed_ / tuning_.landingDuration, 0.0, 1.0);
}

bool VovadModel::wantsGroundMotion() const { return state_ == S::walking && !standStill_ && !fightControlled_; }

GlimmetPresentation VovadModel::presentation() const {
    return GlimmetWalkerRule::presentation(roleOf(state_), landingProgress());
}

GlimmetActivityClass VovadModel::simulationActivityClass() const {
    return GlimmetWalkerRule::activity(roleOf(state_), GlimmetActivityClass::active);
}

// MARK: - State changes

void VovadModel::transition(VovadState next) {
    state_ = next;
    stateElapsed_ = 0;
    if (next != S::walking) walkElapsed_ = 0;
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
    if (next != S::idle) eyesClosed_ = false;
}

void VovadModel::clearBlink() {
    eyesClosed_ = false;
    clickBlinkRemaining_ = 0;
    resumeWalkAfterClickBlink_ = false;
}

void VovadModel::backToGuard() {
    combatPose_ = fightGuardPose_;
    combatElapsed_ = 0;
    velocity_ = {};
    transition(S::combat);
}

void VovadModel::endReaction() {
    if (fightControlled_) {
        backToGuard();
    } else {
        transition(S::idle);
    }
}

bool VovadModel::passes(double cooldown, double chance) {
    return GlimmetLocalLife::acceptsChance(cooldown, chance, drawUnit());
}

double VovadModel::drawStandStillDelay() {
    const double raw = drawUnit();
    const double unit = std::isfinite(raw) ? std::clamp(raw, 0.0, 1.0) : 0.0;
    return tuning_.standStillAmbientMinDelay +
           unit * (tuning_.standStillAmbientMaxDelay - tuning_.standStillAmbientMinDelay);
}

void VovadModel::beginAmbientPose() {
    const auto pick = GlimmetLocalLife::selectUniform(VovadPoses::ambient.allCases(), lastAmbientPose_, drawUnit());
    ambientPose_ = pick.value_or(VovadAmbientPose::armsCrossed);
    lastAmbientPose_ = ambientPose_;
    ambientElapsed_ = 0;
    ambientCooldown_ = tuning_.ambientPoseCooldown;
    standStillElapsed_ = 0;
    eyesClosed_ = false;
    transition(S::ambient);
}

void VovadModel::beginCombatPose() {
    const auto pick = GlimmetLocalLife::selectUniform(VovadPoses::combat.allCases(), lastCombatPose_, drawUnit());
    combatPose_ = pick.value_or(VovadCombatPose::orthodoxGuard);
    lastCombatPose_ = combatPose_;
    combatElapsed_ = 0;
    combatCooldown_ = tuning_.combatPoseCooldown;
    standStillElapsed_ = 0;
    eyesClosed_ = false;
    transition(S::combat);
}

void VovadModel::beginHitPose(VovadHitPose pose) {
    velocity_ = {};
    clearBlink();
    hitPose_ = pose;
    hitElapsed_ = 0;
    transition(S::hit);
}

void VovadModel::beginHit(DesktopPoint impulse) {
    if (impulse.x != 0 && std::isfinite(impulse.x)) facing_ = sign(impulse.x);
    velocity_ = {};
    clearBlink();
    if (std::hypot(impulse.x, impulse.y) >= tuning_.knockdownImpulseThreshold &&
        passes(0, tuning_.knockdownFromHeavyImpulseChance)) {
        beginKnockdown();
        return;
    }
    const auto pick = GlimmetLocalLife::selectUniform(VovadPoses::hit.allCases(), lastHitPose_, drawUnit());
    const VovadHitPose pose = pick.value_or(VovadHitPose::light);
    lastHitPose_ = pose;
    beginHitPose(pose);
}

void VovadModel::startAttack(VovadState attack) {
    clearBlink();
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
    fightControlled_ = false;
    velocity_ = {};
    clearBlink();
    transition(S::grabbed);
}

void VovadModel::release(DesktopPoint velocity) {
    if (velocity.x != 0 && std::isfinite(velocity.x)) facing_ = sign(velocity.x);
    velocity_ = velocity;
    eyesClosed_ = false;
    transition(S::flying);
}

void VovadModel::applyContactImpulse(DesktopPoint impulse) {
    if (fightControlled_ || isNeonPropSequenceBusy()) return;
    if (state_ == S::flying) {
        velocity_ = impulse;
        return;
    }
    if (state_ == S::grabbed || state_ == S::landing) return;
    if (std::hypot(impulse.x, impulse.y) >= minimumContactImpulse) beginHit(impulse);
}

void VovadModel::hitHorizontalBoundary() {
    if (state_ == S::walking) {
        facing_ = -sign(facing_);
    } else if (state_ == S::flying) {
        velocity_.x *= -0.3;
    }
}

void VovadModel::hitCeiling() {
    if (state_ == S::flying && velocity_.y > 0) velocity_.y = 0;
}

void VovadModel::land() {
    if (state_ != S::flying) return;
    velocity_ = {};
    eyesClosed_ = false;
    transition(S::landing);
}

void VovadModel::faceToward(double horizontalDirection) {
    if (horizontalDirection != 0 && !std::isnan(horizontalDirection)) facing_ = sign(horizontalDirection);
}

void VovadModel::setStandStillEnabled(bool enabled) {
    if (enabled == standStill_) return;
    if (!enabled) {
        standStill_ = false;
        return;
    }
    if (fightControlled_) endFightControl();
    standStill_ = true;
    if (state_ != S::idle && state_ != S::grabbed && state_ != S::flying && state_ != S::landing) transition(S::idle);
    standStillElapsed_ = 0;
    velocity_ = {};
    nextStandStillDelay_ = drawStandStillDelay();
}

bool VovadModel::beginClickBlink() {
    if (fightControlled_ || clickBlinkRemaining_ > 0) return false;
    switch (state_) {
    case S::combat:
        startAttack(S::jab);
        return true;
    case S::ambient:
        resumeWalkAfterClickBlink_ = false;
        transition(S::idle);
        break;
    case S::walking:
        resumeWalkAfterClickBlink_ = !standStill_;
        transition(S::idle);
        break;
    case S::idle: resumeWalkAfterClickBlink_ = false; break;
    default: return false;
    }
    clickBlinkRemaining_ = clickBlinkDuration;
    eyesClosed_ = true;
    return true;
}

// MARK: - Fight control

bool VovadModel::beginFightControl(VovadCombatPose guardPose, double horizontalDirection) {
    if (standStill_) return false;
    switch (state_) {
    case S::grabbed:
    case S::flying:
    case S::landing:
    case S::beer:
    case S::baton:
    case S::trashBin: return false;
    default: break;
    }
    fightControlled_ = true;
    fightGuardPose_ = guardPose;
    combatPose_ = guardPose;
    faceToward(horizontalDirection);
    clearBlink();
    velocity_ = {};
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
        passes(0, tuning_.fightKnockdownAfterHeavyHitChance)) {
        return fightKnockdown();
    }
    beginHitPose(pose);
    return true;
}

void VovadModel::endFightControl() {
    if (refusesFight()) return;
    fightControlled_ = false;
    clearBlink();
    velocity_ = {};
    transition(S::idle);
}

void VovadModel::beginBlock(VovadBlockPose pose) {
    blockPose_ = pose;
    blockElapsed_ = 0;
    clearBlink();
    transition(S::block);
}

void VovadModel::beginKnockdown() {
    velocity_ = {};
    clearBlink();
    transition(S::knockdown);
    knockdown_.restart(VovadPoses::knockdown);
}

bool VovadModel::applyPoliceBatonHit(double fromHorizontalDirection, double knockdownChance) {
    if (state_ == S::grabbed || state_ == S::flying || state_ == S::landing) return false;
    const double chance = std::isfinite(knockdownChance) ? std::clamp(knockdownChance, 0.0, 1.0) : 0.45;
    const bool knocksDown = passes(0, chance);
    if (fightControlled_) {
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
        fromHorizontalDirection != 0 && std::isfinite(fromHorizontalDirection) ? fromHorizontalDirection : facing_;
    beginHit({direction, 0});
    return state_ == S::hit || state_ == S::knockdown;
}

// MARK: - World objects

bool VovadModel::canBeginWorldObjectInteraction() const {
    const bool free = state_ == S::idle || state_ == S::walking || state_ == S::ambient || state_ == S::combat;
    return free && !standStill_ && !fightControlled_;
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
    velocity_ = {};
    clearBlink();
    transition(S::beer);
    beer_.restart(VovadPoses::beer);
    return true;
}

bool VovadModel::beginPoliceBatonSequence() {
    if (!canBeginWorldObjectInteraction()) return false;
    velocity_ = {};
    clearBlink();
    transition(S::baton);
    baton_.restart(VovadPoses::baton);
    return true;
}

bool VovadModel::beginTrashBinSequence() {
    if (!canBeginWorldObjectInteraction()) return false;
    velocity_ = {};
    clearBlink();
    transition(S::trashBin);
    trashBin_.restart(VovadPoses::trashBin);
    return true;
}

}  // namespace glimmets

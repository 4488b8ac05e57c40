#include "Characters/NeonGauntlet/RazorModel.h"

#include "World/GlimmetLocalLife.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <cmath>

namespace glimmets {

namespace {

using S = RazorState;

bool isFree(S state) { return state == S::idle || state == S::walking || state == S::ambient || state == S::combat; }

}  // namespace

RazorModel::RazorModel(const RazorTuning& tuning, FacingSource chooseFacing, IntervalSource randomBlinkInterval,
                       UnitSource randomUnit)
    : tuning_(tuning),
      life_(tuning.ambientBlink, tuning.standStillAmbientMinDelay, tuning.standStillAmbientMaxDelay,
            std::move(chooseFacing), std::move(randomBlinkInterval), std::move(randomUnit)) {}

// MARK: - Reading

bool RazorModel::isNeonPropSequenceBusy() const {
    return state_ == S::beer || state_ == S::baton || state_ == S::trashBin || state_ == S::trashSearch;
}

int RazorModel::walkFrame() const {
    return life_.walkFrame(state_ == S::walking, tuning_.walkFrameDuration, RazorTuning::walkFrameCount);
}

std::string_view RazorModel::displayedPoseStem() const {
    namespace P = RazorPoses;
    switch (state_) {
    case S::idle: return life_.eyesClosed ? P::idleBlinkStem : P::idleStem;
    case S::walking: return P::walkStems[static_cast<std::size_t>(walkFrame())];
    case S::grabbed: return P::grabbedStem;
    case S::flying: return P::flyingStem;
    case S::landing: return P::landingStem;
    case S::ambient: return P::ambient.stem(ambientPose_);
    case S::combat: return P::combat.stem(combatPose_);
    case S::kick: return P::kick.stem(kick_.beat);
    case S::hit: return P::hit.stem(hitPose_);
    case S::knockdown: return P::knockdown.stem(knockdown_.beat);
    case S::beer: return P::beer.stem(beer_.beat);
    case S::baton: return P::baton.stem(baton_.beat);
    case S::trashBin: return P::trashBin.stem(trashBin_.beat);
    case S::trashSearch: return P::trashSearch.stem(trashSearch_.beat);
    }
    return P::idleStem;
}

double RazorModel::landingProgress() const { return life_.landingProgress(state_ == S::landing, tuning_.landingDuration); }

bool RazorModel::wantsGroundMotion() const { return state_ == S::walking && !life_.standStill && !life_.fightControlled; }

GlimmetPresentation RazorModel::presentation() const {
    return GlimmetWalkerRule::presentation(neonGauntletWalkerRole(state_), landingProgress());
}

GlimmetActivityClass RazorModel::simulationActivityClass() const {
    return GlimmetWalkerRule::activity(neonGauntletWalkerRole(state_), GlimmetActivityClass::active);
}

// MARK: - State changes

void RazorModel::transition(RazorState next) {
    namespace P = RazorPoses;
    state_ = next;
    life_.stateElapsed = 0;
    if (next != S::walking) life_.walkElapsed = 0;
    if (next != S::ambient) ambientElapsed_ = 0;
    if (next != S::combat) combatElapsed_ = 0;
    if (next != S::kick) kick_.restart(P::kick);
    if (next != S::hit) hitElapsed_ = 0;
    if (next != S::knockdown) knockdown_.restart(P::knockdown);
    if (next != S::beer) {
        beer_.restart(P::beer);
        beerCatch_ = false;
    }
    if (next != S::baton) baton_.restart(P::baton);
    if (next != S::trashBin) trashBin_.restart(P::trashBin);
    if (next != S::trashSearch) trashSearch_.restart(P::trashSearch);
    if (next != S::idle) life_.eyesClosed = false;
}

void RazorModel::backToGuard() {
    combatPose_ = fightGuardPose_;
    combatElapsed_ = 0;
    life_.velocity = {};
    transition(S::combat);
}

void RazorModel::endReaction() {
    if (life_.fightControlled) {
        backToGuard();
    } else {
        transition(S::idle);
    }
}

void RazorModel::beginAmbientPose() {
    const auto pick = GlimmetLocalLife::selectUniform(RazorPoses::ambient.allCases(), lastAmbientPose_, life_.drawUnit());
    ambientPose_ = pick.value_or(RazorAmbientPose::idle);
    lastAmbientPose_ = ambientPose_;
    ambientElapsed_ = 0;
    life_.ambientCooldown = tuning_.ambientPoseCooldown;
    life_.standStillElapsed = 0;
    life_.eyesClosed = false;
    transition(S::ambient);
}

void RazorModel::beginCombatPose() {
    const auto pick = GlimmetLocalLife::selectUniform(RazorPoses::combat.allCases(), lastCombatPose_, life_.drawUnit());
    combatPose_ = pick.value_or(RazorCombatPose::handsGuard);
    lastCombatPose_ = combatPose_;
    combatElapsed_ = 0;
    life_.combatCooldown = tuning_.combatPoseCooldown;
    life_.standStillElapsed = 0;
    life_.eyesClosed = false;
    transition(S::combat);
}

void RazorModel::beginHitPose(RazorHitPose pose) {
    life_.velocity = {};
    life_.clearBlink();
    hitPose_ = pose;
    hitElapsed_ = 0;
    transition(S::hit);
}

void RazorModel::beginHit(DesktopPoint impulse) {
    life_.faceToward(impulse.x);
    life_.velocity = {};
    life_.clearBlink();
    if (std::hypot(impulse.x, impulse.y) >= tuning_.knockdownImpulseThreshold &&
        life_.passes(0, tuning_.knockdownFromHeavyImpulseChance)) {
        beginKnockdown();
        return;
    }
    // Two poses and the last excluded: free hits alternate.
    const auto pick = GlimmetLocalLife::selectUniform(RazorPoses::hit.allCases(), lastHitPose_, life_.drawUnit());
    const RazorHitPose pose = pick.value_or(RazorHitPose::hurt);
    lastHitPose_ = pose;
    beginHitPose(pose);
}

void RazorModel::startKick() {
    life_.clearBlink();
    transition(S::kick);
    kick_.restart(RazorPoses::kick);
}

bool RazorModel::startPropBeat(RazorState beat) {
    if (!canBeginWorldObjectInteraction()) return false;
    life_.velocity = {};
    life_.clearBlink();
    transition(beat);
    switch (beat) {
    case S::beer: beer_.restart(RazorPoses::beer); break;
    case S::baton: baton_.restart(RazorPoses::baton); break;
    case S::trashBin: trashBin_.restart(RazorPoses::trashBin); break;
    case S::trashSearch: trashSearch_.restart(RazorPoses::trashSearch); break;
    default: break;
    }
    return true;
}

// MARK: - Host events

void RazorModel::grab() {
    life_.fightControlled = false;
    life_.velocity = {};
    life_.clearBlink();
    transition(S::grabbed);
}

void RazorModel::release(DesktopPoint velocity) {
    life_.faceToward(velocity.x);
    life_.velocity = velocity;
    life_.eyesClosed = false;
    transition(S::flying);
}

void RazorModel::applyContactImpulse(DesktopPoint impulse) {
    if (life_.fightControlled || isNeonPropSequenceBusy()) return;
    if (state_ == S::flying) {
        life_.velocity = impulse;
        return;
    }
    if (state_ == S::grabbed || state_ == S::landing) return;
    if (std::hypot(impulse.x, impulse.y) >= minimumContactImpulse) beginHit(impulse);
}

void RazorModel::hitHorizontalBoundary() { life_.hitHorizontalBoundary(state_ == S::walking, state_ == S::flying); }

void RazorModel::hitCeiling() { life_.hitCeiling(state_ == S::flying); }

void RazorModel::land() {
    if (state_ != S::flying) return;
    life_.velocity = {};
    life_.eyesClosed = false;
    transition(S::landing);
}

void RazorModel::faceToward(double horizontalDirection) { life_.faceToward(horizontalDirection); }

void RazorModel::setStandStillEnabled(bool enabled) {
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

bool RazorModel::beginClickBlink() {
    if (life_.fightControlled || life_.clickBlinkRemaining > 0) return false;
    switch (state_) {
    case S::combat:
        startKick();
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

bool RazorModel::beginFightControl(RazorCombatPose guardPose, double horizontalDirection) {
    if (life_.standStill) return false;
    switch (state_) {
    case S::grabbed:
    case S::flying:
    case S::landing:
    case S::beer:
    case S::baton:
    case S::trashBin:
    case S::trashSearch: return false;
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

bool RazorModel::fightGuard(RazorCombatPose pose) {
    if (refusesFight()) return false;
    fightGuardPose_ = pose;
    combatPose_ = pose;
    transition(S::combat);
    return true;
}

bool RazorModel::fightKick() {
    if (refusesFight()) return false;
    startKick();
    return true;
}

bool RazorModel::fightKnockdown() {
    if (refusesFight()) return false;
    beginKnockdown();
    return true;
}

bool RazorModel::fightHit(RazorHitPose pose) {
    if (refusesFight()) return false;
    if (pose == RazorHitPose::stagger && life_.passes(0, tuning_.fightKnockdownAfterHeavyHitChance)) {
        return fightKnockdown();
    }
    beginHitPose(pose);
    return true;
}

void RazorModel::endFightControl() {
    if (refusesFight()) return;
    life_.fightControlled = false;
    life_.clearBlink();
    life_.velocity = {};
    transition(S::idle);
}

void RazorModel::beginKnockdown() {
    life_.velocity = {};
    life_.clearBlink();
    transition(S::knockdown);
    knockdown_.restart(RazorPoses::knockdown);
}

// MARK: - Flying props

bool RazorModel::applyBeerBottleHit(double fromHorizontalDirection) {
    switch (state_) {
    case S::idle:
    case S::walking:
    case S::ambient:
    case S::combat:
    case S::kick:
    case S::hit:
    case S::knockdown:
    case S::beer: break;
    default: return false;
    }
    if (life_.fightControlled) return fightHit(RazorHitPose::hurt);
    const double direction =
        fromHorizontalDirection != 0 && std::isfinite(fromHorizontalDirection) ? fromHorizontalDirection : life_.facing;
    beginHit({direction, 0});
    return state_ == S::hit;
}

bool RazorModel::applyTrashBinHit(double fromHorizontalDirection, double knockdownChance) {
    if (state_ == S::grabbed || state_ == S::flying || state_ == S::landing) return false;
    const double chance = std::isfinite(knockdownChance) ? std::clamp(knockdownChance, 0.0, 1.0) : 0.55;
    const bool knocksDown = life_.passes(0, chance);
    // Toward where the bin came from.
    const double toward = fromHorizontalDirection == 0 ? life_.facing : -fromHorizontalDirection;
    if (toward != 0) life_.facing = (toward < 0 || std::isnan(toward)) ? -1.0 : 1.0;
    if (life_.fightControlled) return knocksDown ? fightKnockdown() : fightHit(RazorHitPose::stagger);
    if (knocksDown) {
        beginKnockdown();
        return true;
    }
    beginHit({toward, 0});
    return state_ == S::hit || state_ == S::knockdown;
}

bool RazorModel::beginBeerBottleCatchSequence(double fromHorizontalDirection) {
    if (!canBeginWorldObjectInteraction()) return false;
    faceToward(fromHorizontalDirection);
    life_.velocity = {};
    life_.clearBlink();
    transition(S::beer);
    beerCatch_ = true;
    beer_.beat = RazorBeerBeat::inspect;
    beer_.elapsed = 0;
    return true;
}

// MARK: - World objects

bool RazorModel::canBeginWorldObjectInteraction() const { return life_.mayInteract(isFree(state_)); }

bool RazorModel::beginOrContinueWorldObjectApproach(double horizontalDirection) {
    if (!canBeginWorldObjectInteraction()) return false;
    faceToward(horizontalDirection);
    if (state_ != S::walking) transition(S::walking);
    return true;
}

GlimmetWorldObjectCapabilities RazorModel::worldObjectResponseCapabilities() const {
    return {GlimmetWorldObjectCapability::improvisedBottle, GlimmetWorldObjectCapability::improvisedBaton,
            GlimmetWorldObjectCapability::improvisedHeavy};
}

bool RazorModel::beginBeerBottleSequence() { return startPropBeat(S::beer); }
bool RazorModel::beginPoliceBatonSequence() { return startPropBeat(S::baton); }
bool RazorModel::beginTrashBinSequence() { return startPropBeat(S::trashBin); }
bool RazorModel::beginTrashSearchSequence() { return startPropBeat(S::trashSearch); }

}  // namespace glimmets

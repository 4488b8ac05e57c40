/*
 * Vovad's side of the shared fighter model: four attacks, a block that is timed by its pose, and
 * three prop sequences. Each attack and prop state owns a beat clock, and the base calls
 * `resetClocks`, `endCombatPose` and `stepOwnState`. `startAttack` is the common way into an
 * attack: it clears the blink, changes state, then restarts every clock so the attack begins at
 * its first beat. Each fight command first passes `refusesFight`, and a baton hit either knocks
 * him down or plays a hit.
 */
#include "Characters/NeonGauntlet/VovadModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace glimmets {

namespace {

using S = VovadState;

// Sized by walkFrameCount, so each walk frame index has a stem.
constexpr std::array<std::string_view, VovadTuning::walkFrameCount> walkStems{
    "vovad-walk-00", "vovad-walk-01", "vovad-walk-02", "vovad-walk-03", "vovad-walk-04", "vovad-walk-05"};

}  // namespace

VovadModel::VovadModel(const VovadTuning& tuning, FacingSource chooseFacing, IntervalSource randomBlinkInterval,
                       UnitSource randomUnit)
    : NeonGauntletFighterModel(tuning, std::move(chooseFacing), std::move(randomBlinkInterval),
                               std::move(randomUnit)) {}

// MARK: - Reading

bool VovadModel::isNeonPropSequenceBusy() const {
    // Three prop states only; Vovad has no trash search.
    return state_ == S::beer || state_ == S::baton || state_ == S::trashBin;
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
    // Reached only for a state value outside the listed cases.
    return "vovad-idle";
}

// MARK: - His own states

void VovadModel::resetClocks(std::optional<VovadState> keep) {
    // Jab, kicks, roundhouse and the props restart their beat clocks.
    if (keep != S::jab) jab_.restart(VovadPoses::jab);
    if (keep != S::kick) kick_.restart(VovadPoses::kick);
    if (keep != S::lowKick) lowKick_.restart(VovadPoses::lowKick);
    if (keep != S::roundhouse) roundhouse_.restart(VovadPoses::roundhouse);
    // A block has no beat clock, only elapsed time, so its reset just zeroes that timer.
    if (keep != S::block) blockElapsed_ = 0;
    if (keep != S::beer) beer_.restart(VovadPoses::beer);
    if (keep != S::baton) baton_.restart(VovadPoses::baton);
    if (keep != S::trashBin) trashBin_.restart(VovadPoses::trashBin);
}

void VovadModel::startAttack(VovadState attack) {
    // Leaving another attack restarts it; the new one starts at its first beat.
    life_.clearBlink();
    transition(attack);
    // Nullopt restarts every clock, including the new attack's, so a jab that cuts into a jab
    // begins again at its first beat.
    resetClocks(std::nullopt);
}

void VovadModel::endCombatPose() {
    // The draws run in order, so a kick needs the jab draw to fail, and the roundhouse, low kick
    // and plain kick split is drawn only inside the kick branch.
    if (life_.passes(0, tuning_.jabFromCombatChance)) {
        startAttack(S::jab);
    } else if (life_.passes(0, tuning_.kickFromCombatChance)) {
        if (life_.passes(0, tuning_.roundhouseFromKickChance)) {
            startAttack(S::roundhouse);
        } else if (life_.passes(0, tuning_.lowKickFromKickChance)) {
            startAttack(S::lowKick);
        } else {
            startAttack(S::kick);
        }
    } else if (life_.passes(0, tuning_.blockFromCombatChance)) {
        // The block pose is drawn uniformly from all cases with none excluded; high is used if no
        // pose comes back.
        const auto pose = GlimmetLocalLife::selectUniform(VovadPoses::block.allCases(), std::nullopt, life_.drawUnit());
        beginBlock(pose.value_or(VovadBlockPose::high));
    } else {
        // Every draw failed, so the combat pose ends in idle.
        transition(S::idle);
    }
}

// Attacks and the block end through `endReaction`, while the prop sequences always return to idle.
void VovadModel::stepOwnState(double dt) {
    switch (state_) {
    case S::jab:
        if (!jab_.advance(VovadPoses::jab, dt)) endReaction();
        return;
    case S::kick:
        if (!kick_.advance(VovadPoses::kick, dt)) endReaction();
        return;
    case S::lowKick:
        if (!lowKick_.advance(VovadPoses::lowKick, dt)) endReaction();
        return;
    case S::roundhouse:
        if (!roundhouse_.advance(VovadPoses::roundhouse, dt)) endReaction();
        return;
    case S::block:
        blockElapsed_ = GlimmetLocalLife::advancedElapsed(blockElapsed_, dt);
        // A block holds for its pose's table time before the shared reaction end takes over.
        if (blockElapsed_ >= VovadPoses::block.seconds(blockPose_)) endReaction();
        return;
    case S::beer:
        if (!beer_.advance(VovadPoses::beer, dt)) transition(S::idle);
        return;
    case S::baton:
        if (!baton_.advance(VovadPoses::baton, dt)) transition(S::idle);
        return;
    case S::trashBin:
        if (!trashBin_.advance(VovadPoses::trashBin, dt)) transition(S::idle);
        return;
    default: return;
    }
}

// MARK: - Fight control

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

bool VovadModel::fightHit(VovadHitPose pose) {
    if (refusesFight()) return false;
    // Heavy and stunned both risk the knockdown in one draw; lighter hits always play as hit
    // poses.
    if ((pose == VovadHitPose::heavy || pose == VovadHitPose::stunned) &&
        life_.passes(0, tuning_.fightKnockdownAfterHeavyHitChance)) {
        return fightKnockdown();
    }
    beginHitPose(pose);
    return true;
}

void VovadModel::beginBlock(VovadBlockPose pose) {
    // The pose and timer are set before `transition`, so the block's first step measures from zero
    // with the right pose.
    blockPose_ = pose;
    blockElapsed_ = 0;
    life_.clearBlink();
    transition(S::block);
}

bool VovadModel::applyPoliceBatonHit(double fromHorizontalDirection, double knockdownChance) {
    // Held, flying and landing fighters take no baton hit and answer false.
    if (state_ == S::grabbed || state_ == S::flying || state_ == S::landing) return false;
    // A NaN or infinite chance becomes 0.45, and finite values are clamped to 0...1.
    const double chance = std::isfinite(knockdownChance) ? std::clamp(knockdownChance, 0.0, 1.0) : 0.45;
    const bool knocksDown = life_.passes(0, chance);
    // Under fight control the hit always answers true, whether the knockdown or a heavy hit pose
    // plays.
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
    // `beginHit` may end in a knockdown, so both states count as landed.
    return state_ == S::hit || state_ == S::knockdown;
}

// MARK: - World objects

GlimmetWorldObjectCapabilities VovadModel::worldObjectResponseCapabilities() const {
    // Razor's list also has the baton kind.
    return {GlimmetWorldObjectCapability::improvisedBottle, GlimmetWorldObjectCapability::improvisedHeavy};
}

// Each prop sequence starts through the same base gate, which answers false when it cannot start.
bool VovadModel::beginBeerBottleSequence() { return beginPropBeat(S::beer); }
bool VovadModel::beginPoliceBatonSequence() { return beginPropBeat(S::baton); }
bool VovadModel::beginTrashBinSequence() { return beginPropBeat(S::trashBin); }

}  // namespace glimmets

// Vovad's simulation step: the click blink, the ambient blink and the rule of each state.

#include "Characters/NeonGauntlet/VovadModel.h"

#include "World/GlimmetLocalLife.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using S = VovadState;
}  // namespace

// The world calls this once per frame and moves him by the returned desktop offset. It is nonzero
// only while walking or in flight. A running click blink takes over the whole frame, so no state
// advances during it.
DesktopPoint VovadModel::step(double deltaTime) {
    const double dt = NeonGauntletFighterLife::clampedStep(deltaTime);
    // The negated test also rejects NaN, so a zero, negative or NaN step returns no motion and
    // leaves every clock untouched.
    if (!(dt > 0)) return {};

    // When the click blink ends with endedResumingWalk, walking restarts and the frame returns no
    // motion. Only notRunning falls through to the state rules.
    switch (life_.stepClickBlink(dt, state_ == S::idle)) {
    case NeonGauntletFighterLife::ClickBlinkStep::endedResumingWalk: transition(S::walking); return {};
    case NeonGauntletFighterLife::ClickBlinkStep::running: return {};
    case NeonGauntletFighterLife::ClickBlinkStep::notRunning: break;
    }
    // The ambient blink only ticks while he idles on his own. Under fight control it is held.
    life_.stepAmbientBlink(dt, state_ == S::idle && !life_.fightControlled);

    switch (state_) {
    case S::idle: stepIdle(dt); return {};
    case S::walking:
        if (life_.fightControlled) {
            backToGuard();
        } else if (life_.standStill) {
            transition(S::idle);
        } else if (life_.stepWalkClocks(dt, tuning_.walkDuration)) {
            transition(S::idle);
        } else {
            // Facing is ±1 from the default source. For example, with walkSpeed 100 and facing -1,
            // a 0.016 s step moves him 1.6 points left.
            return {dt * tuning_.walkSpeed * life_.facing, 0};
        }
        return {};
    // No clock runs while grabbed, so this state is left only by a call from outside the step.
    case S::grabbed: return {};
    case S::flying: return life_.stepFlight(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case S::landing:
        life_.stateElapsed = GlimmetLocalLife::advancedElapsed(life_.stateElapsed, dt);
        if (life_.stateElapsed >= tuning_.landingDuration) transition(S::idle);
        return {};
    case S::ambient:
        if (life_.fightControlled) {
            backToGuard();
            return {};
        }
        ambientElapsed_ = GlimmetLocalLife::advancedElapsed(ambientElapsed_, dt);
        // The pose ends when its table time is reached, for example after 1.4 s for lookRight. A
        // new stand-still wait is then drawn before he goes idle.
        if (ambientElapsed_ >= VovadPoses::ambient.seconds(ambientPose_)) {
            ambientElapsed_ = 0;
            life_.newStandStillWait();
            transition(S::idle);
        }
        return {};
    case S::combat: stepCombat(dt); return {};
    // For each multi-beat clock, advance returns false once the last beat's time is spent, and
    // endReaction then picks what follows.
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
    // Prop sequences go straight to idle instead of through endReaction.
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
    // Reached only by a state value outside the enum.
    return {};
}

void VovadModel::stepIdle(double dt) {
    if (life_.fightControlled) {
        backToGuard();
        return;
    }
    if (life_.standStill) {
        // While standing still he only waits and then takes an ambient pose. He never walks or
        // enters combat from here.
        if (life_.stepStandStillWait(dt)) beginAmbientPose();
        return;
    }
    using Decision = NeonGauntletFighterLife::IdleDecision;
    switch (life_.stepIdle(dt, tuning_.idleDuration, tuning_.ambientPoseChance, tuning_.combatPoseChance)) {
    case Decision::none: break;
    case Decision::ambient: beginAmbientPose(); break;
    case Decision::combat: beginCombatPose(); break;
    case Decision::walk: transition(S::walking); break;
    }
}

void VovadModel::stepCombat(double dt) {
    // combatElapsed_ does not advance here, so the pose's timer stays where it was while the
    // coordinator holds him.
    if (life_.fightControlled) return;  // the guard holds; no time passes
    if (life_.standStill) {
        transition(S::idle);
        return;
    }
    combatElapsed_ = GlimmetLocalLife::advancedElapsed(combatElapsed_, dt);
    if (combatElapsed_ < VovadPoses::combat.seconds(combatPose_)) return;
    combatElapsed_ = 0;
    // Each passes call is its own draw, so later chances apply only to what is left. With a jab
    // chance of 0.3 and a kick chance of 0.5, a kick of some kind comes 0.7 × 0.5 = 0.35 of the
    // time. Within a kick, the roundhouse is tried first and the low kick next.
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
        // The block pose is drawn uniformly from the block table's poses. If no pose is selected,
        // the high block is used.
        const auto pose = GlimmetLocalLife::selectUniform(VovadPoses::block.allCases(), std::nullopt, life_.drawUnit());
        beginBlock(pose.value_or(VovadBlockPose::high));
    } else {
        // When every draw fails, he drops the guard and goes idle.
        transition(S::idle);
    }
}

}  // namespace glimmets

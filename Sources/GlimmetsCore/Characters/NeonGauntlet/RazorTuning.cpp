/*
 * Builds Razor's tuning. The shared constants go to `NeonGauntletFighterTuning`, which makes them
 * sane, and Razor adds one value of his own: the chance of a kick after a combat pose.
 */
#include "Characters/NeonGauntlet/RazorTuning.h"

#include "Characters/NeonGauntlet/NeonGauntletFighterLife.h"

namespace glimmets {

RazorTuning::RazorTuning(double gravity, double walkSpeed, double idleDuration, double walkDuration,
                         double walkFrameDuration, double landingDuration, double airDragPerSecond,
                         GlimmetAmbientBlinkTuning ambientBlink, double ambientPoseCooldown, double ambientPoseChance,
                         double standStillAmbientMinDelay, double standStillAmbientMaxDelay, double combatPoseCooldown,
                         double combatPoseChance, double kickFromCombatChance, double knockdownImpulseThreshold,
                         double knockdownFromHeavyImpulseChance, double fightKnockdownAfterHeavyHitChance)
    : NeonGauntletFighterTuning(gravity, walkSpeed, idleDuration, walkDuration, walkFrameDuration, landingDuration,
                                airDragPerSecond, ambientBlink, ambientPoseCooldown, ambientPoseChance,
                                standStillAmbientMinDelay, standStillAmbientMaxDelay, combatPoseCooldown,
                                combatPoseChance, knockdownImpulseThreshold, knockdownFromHeavyImpulseChance,
                                fightKnockdownAfterHeavyHitChance),
      kickFromCombatChance(NeonGauntletTuningRules::chance(kickFromCombatChance, 0.4)) {}

RazorTuning RazorTuning::standard() {
    // The arguments in order: gravity -1700, walk 44, idle 2 s, walk 3.2 s, frame 0.16 s, landing
    // 0.4 s, drag 0.02, blink {2.8, 6.5, 0.14}, ambient cooldown 10 and chance 0.45, stand-still 4
    // to 9 s, combat cooldown 10 and chance 0.28, kick 0.4, knockdown threshold 380, then chances
    // 0.35 and 0.4.
    return RazorTuning(-1700, 44, 2, 3.2, 0.16, 0.4, 0.02, {2.8, 6.5, 0.14}, 10, 0.45, 4, 9, 10, 0.28, 0.4, 380, 0.35,
                       0.4);
}

}  // namespace glimmets

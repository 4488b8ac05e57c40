/*
 * Builds Vovad's tuning. The constructor hands the shared fighter values to
 * NeonGauntletFighterTuning and runs each of Vovad's five own chances through
 * NeonGauntletTuningRules::chance with a fallback. standard() supplies the catalogue's numbers.
 */
#include "Characters/NeonGauntlet/VovadTuning.h"

#include "Characters/NeonGauntlet/NeonGauntletFighterLife.h"

namespace glimmets {

using NeonGauntletTuningRules::chance;

// The parameter order differs from the base's. Vovad's five chances sit between combatPoseChance
// and knockdownImpulseThreshold, while the base takes the three knockdown values straight after
// combatPoseChance. An argument moved here therefore lands in a different field.
VovadTuning::VovadTuning(double gravity, double walkSpeed, double idleDuration, double walkDuration,
                         double walkFrameDuration, double landingDuration, double airDragPerSecond,
                         GlimmetAmbientBlinkTuning ambientBlink, double ambientPoseCooldown, double ambientPoseChance,
                         double standStillAmbientMinDelay, double standStillAmbientMaxDelay, double combatPoseCooldown,
                         double combatPoseChance, double jabFromCombatChance, double kickFromCombatChance,
                         double roundhouseFromKickChance, double lowKickFromKickChance, double blockFromCombatChance,
                         double knockdownImpulseThreshold, double knockdownFromHeavyImpulseChance,
                         double fightKnockdownAfterHeavyHitChance)
    : NeonGauntletFighterTuning(gravity, walkSpeed, idleDuration, walkDuration, walkFrameDuration, landingDuration,
                                airDragPerSecond, ambientBlink, ambientPoseCooldown, ambientPoseChance,
                                standStillAmbientMinDelay, standStillAmbientMaxDelay, combatPoseCooldown,
                                combatPoseChance, knockdownImpulseThreshold, knockdownFromHeavyImpulseChance,
                                fightKnockdownAfterHeavyHitChance),
      jabFromCombatChance(chance(jabFromCombatChance, 0.4)),
      kickFromCombatChance(chance(kickFromCombatChance, 0.28)),
      roundhouseFromKickChance(chance(roundhouseFromKickChance, 0.35)),
      lowKickFromKickChance(chance(lowKickFromKickChance, 0.3)),
      blockFromCombatChance(chance(blockFromCombatChance, 0.12)) {}

VovadTuning VovadTuning::standard() {
    // The five chances passed here (0.4, 0.28, 0.35, 0.3, 0.12) equal the constructor's fallbacks
    // for jab, kick, roundhouse, low kick and block.
    return VovadTuning(-1700, 42, 2, 3.2, 0.16, 0.4, 0.02, {2.8, 6.5, 0.14}, 10, 0.45, 4, 9, 10, 0.28, 0.4, 0.28, 0.35,
                       0.3, 0.12, 380, 0.35, 0.4);
}

}  // namespace glimmets

#include "Characters/NeonGauntlet/RazorTuning.h"

#include "Characters/NeonGauntlet/NeonGauntletFighterLife.h"

#include <algorithm>

namespace glimmets {

using namespace NeonGauntletTuningRules;

RazorTuning::RazorTuning(double gravity, double walkSpeed, double idleDuration, double walkDuration,
                         double walkFrameDuration, double landingDuration, double airDragPerSecond,
                         GlimmetAmbientBlinkTuning ambientBlink, double ambientPoseCooldown, double ambientPoseChance,
                         double standStillAmbientMinDelay, double standStillAmbientMaxDelay, double combatPoseCooldown,
                         double combatPoseChance, double kickFromCombatChance, double knockdownImpulseThreshold,
                         double knockdownFromHeavyImpulseChance, double fightKnockdownAfterHeavyHitChance)
    : gravity(gravity),
      walkSpeed(walkSpeed),
      idleDuration(idleDuration),
      walkDuration(walkDuration),
      walkFrameDuration(walkFrameDuration),
      landingDuration(landingDuration),
      airDragPerSecond(airDragPerSecond),
      ambientBlink(ambientBlink),
      ambientPoseCooldown(nonNegative(ambientPoseCooldown, 10)),
      ambientPoseChance(chance(ambientPoseChance, 0.45)),
      standStillAmbientMinDelay(nonNegative(standStillAmbientMinDelay, 4)),
      standStillAmbientMaxDelay(std::max(this->standStillAmbientMinDelay, finiteOr(standStillAmbientMaxDelay, 9))),
      combatPoseCooldown(nonNegative(combatPoseCooldown, 10)),
      combatPoseChance(chance(combatPoseChance, 0.28)),
      kickFromCombatChance(chance(kickFromCombatChance, 0.4)),
      knockdownImpulseThreshold(nonNegative(knockdownImpulseThreshold, 380)),
      knockdownFromHeavyImpulseChance(chance(knockdownFromHeavyImpulseChance, 0.35)),
      fightKnockdownAfterHeavyHitChance(chance(fightKnockdownAfterHeavyHitChance, 0.4)) {}

RazorTuning RazorTuning::standard() {
    return RazorTuning(-1700, 44, 2, 3.2, 0.16, 0.4, 0.02, {2.8, 6.5, 0.14}, 10, 0.45, 4, 9, 10, 0.28, 0.4, 380, 0.35,
                       0.4);
}

}  // namespace glimmets

#pragma once

#include "Characters/NeonGauntlet/NeonGauntletFighterTuning.h"

namespace glimmets {

// Razor's constants; the catalogue passes `RazorTuning::standard()`. Made through the constructor, which
// keeps the first eight values as given and makes the rest sane as Vovad's tuning does.
struct RazorTuning : NeonGauntletFighterTuning {
    double kickFromCombatChance;

    RazorTuning(double gravity, double walkSpeed, double idleDuration, double walkDuration, double walkFrameDuration,
                double landingDuration, double airDragPerSecond, GlimmetAmbientBlinkTuning ambientBlink,
                double ambientPoseCooldown, double ambientPoseChance, double standStillAmbientMinDelay,
                double standStillAmbientMaxDelay, double combatPoseCooldown, double combatPoseChance,
                double kickFromCombatChance, double knockdownImpulseThreshold, double knockdownFromHeavyImpulseChance,
                double fightKnockdownAfterHeavyHitChance);

    // The values the catalogue passes.
    static RazorTuning standard();

    bool operator==(const RazorTuning&) const = default;
};

}  // namespace glimmets

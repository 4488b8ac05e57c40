#pragma once

#include "Characters/NeonGauntlet/NeonGauntletFighterTuning.h"

namespace glimmets {

// Vovad's constants; the catalogue passes `VovadTuning::standard()`. Made through the constructor, which
// keeps the first eight values as given and makes the rest sane (his own chances too).
struct VovadTuning : NeonGauntletFighterTuning {
    double jabFromCombatChance;
    double kickFromCombatChance;
    double roundhouseFromKickChance;
    double lowKickFromKickChance;
    double blockFromCombatChance;

    VovadTuning(double gravity, double walkSpeed, double idleDuration, double walkDuration, double walkFrameDuration,
                double landingDuration, double airDragPerSecond, GlimmetAmbientBlinkTuning ambientBlink,
                double ambientPoseCooldown, double ambientPoseChance, double standStillAmbientMinDelay,
                double standStillAmbientMaxDelay, double combatPoseCooldown, double combatPoseChance,
                double jabFromCombatChance, double kickFromCombatChance, double roundhouseFromKickChance,
                double lowKickFromKickChance, double blockFromCombatChance, double knockdownImpulseThreshold,
                double knockdownFromHeavyImpulseChance, double fightKnockdownAfterHeavyHitChance);

    // The values the catalogue passes.
    static VovadTuning standard();

    bool operator==(const VovadTuning&) const = default;
};

}  // namespace glimmets

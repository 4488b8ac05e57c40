#pragma once

#include "Motion/GlimmetAmbientBlink.h"

namespace glimmets {

// Vovad's constants; the catalogue passes `VovadTuning::standard()`. Times in seconds, speeds in points
// per second (y up), chances in 0...1. Made through the constructor, which keeps the first eight values
// as given and makes the rest sane: a value that is not a number takes its default, times are not
// negative, chances are clamped, and Stand Still's longest wait is never below its shortest.
struct VovadTuning {
    static constexpr int walkFrameCount = 6;

    double gravity;
    double walkSpeed;
    double idleDuration;
    double walkDuration;
    double walkFrameDuration;
    double landingDuration;
    double airDragPerSecond;
    GlimmetAmbientBlinkTuning ambientBlink;
    double ambientPoseCooldown;
    double ambientPoseChance;
    double standStillAmbientMinDelay;
    double standStillAmbientMaxDelay;
    double combatPoseCooldown;
    double combatPoseChance;
    double jabFromCombatChance;
    double kickFromCombatChance;
    double roundhouseFromKickChance;
    double lowKickFromKickChance;
    double blockFromCombatChance;
    double knockdownImpulseThreshold;
    double knockdownFromHeavyImpulseChance;
    double fightKnockdownAfterHeavyHitChance;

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

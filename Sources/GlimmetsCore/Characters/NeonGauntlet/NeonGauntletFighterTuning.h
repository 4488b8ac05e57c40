#pragma once

#include "Motion/GlimmetAmbientBlink.h"

namespace glimmets {

// The constants both street fighters have. Times in seconds, speeds in points per second (y up), chances
// in 0...1. The constructor keeps the first eight values as given and makes the rest sane: a value that
// is not a number takes its default, times are not negative, chances are clamped, and Stand Still's
// longest wait is never below its shortest.
struct NeonGauntletFighterTuning {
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
    double knockdownImpulseThreshold;
    double knockdownFromHeavyImpulseChance;
    double fightKnockdownAfterHeavyHitChance;

    NeonGauntletFighterTuning(double gravity, double walkSpeed, double idleDuration, double walkDuration,
                              double walkFrameDuration, double landingDuration, double airDragPerSecond,
                              GlimmetAmbientBlinkTuning ambientBlink, double ambientPoseCooldown,
                              double ambientPoseChance, double standStillAmbientMinDelay,
                              double standStillAmbientMaxDelay, double combatPoseCooldown, double combatPoseChance,
                              double knockdownImpulseThreshold, double knockdownFromHeavyImpulseChance,
                              double fightKnockdownAfterHeavyHitChance);

    bool operator==(const NeonGauntletFighterTuning&) const = default;
};

}  // namespace glimmets

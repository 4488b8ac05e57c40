#pragma once

#include "Characters/Ruzara/RuzaraPointerRivalry.h"
#include "Characters/Ruzara/RuzaraTeleport.h"

namespace glimmets {

// Ruzara's timings and caps while the system's Reduce Motion setting is on.
struct RuzaraReducedMotionTuning {
    double teleportMaximumDistance = 8;  // points
    double danceBeatDurationScale = 1.35;
    double magicBridgeDurationScale = 1.2;
    bool suppressHardContactLaunch = true;  // a hard pointer hit does not throw him

    RuzaraReducedMotionTuning() = default;
    // The distance clamped to [0, 8] (non-finite: 8); the scales at least 1 (non-finite: the defaults).
    RuzaraReducedMotionTuning(double teleportMaximumDistance, double danceBeatDurationScale,
                              double magicBridgeDurationScale, bool suppressHardContactLaunch);

    bool operator==(const RuzaraReducedMotionTuning&) const = default;
};

// The phase durations of a conjuration, seconds.
struct RuzaraConjurationTuning {
    double gestureDuration = 0.68;  // each of the two gestures
    double strainDuration = 0.6;
    double revealDuration = 0.72;
    double reactionDuration = 1.3;
    double dismissDuration = 0.68;

    RuzaraConjurationTuning() = default;
    // Each finite value at least 0.01; a non-finite one becomes that field's default.
    RuzaraConjurationTuning(double gestureDuration, double strainDuration, double revealDuration,
                            double reactionDuration, double dismissDuration);

    bool operator==(const RuzaraConjurationTuning&) const = default;
};

// Ruzara's tuning fields with his defaults. Times in seconds, speeds in points per second, desktop y up.
struct RuzaraTuningValues {
    double gravity = -1700;
    double walkSpeed = 84;
    double idleDuration = 2.0;
    double walkDuration = 3.2;
    double landingDuration = 0.5;
    double airDragPerSecond = 0.02;
    double walkFrameDuration = 0.16;
    double personalityPoseDuration = 1.4;
    double personalityCooldown = 12.0;
    int personalityEveryNthIdle = 3;
    int walkFrameCount = 7;
    double danceBeatDuration = 0.36;
    double dancePhraseRestDuration = 0.18;
    double danceMagicBridgeDuration = 0.52;
    int danceMagicBridgeMinimumPhrases = 3;
    int danceMagicBridgeMaximumPhrases = 6;
    RuzaraConjurationTuning conjuration;
    RuzaraPointerRivalryTuning pointerRivalry;
    RuzaraTeleportTuning teleport;
    RuzaraReducedMotionTuning reducedMotion;

    bool operator==(const RuzaraTuningValues&) const = default;
};

// The sanitised record the model keeps; `Config` is the editable form it is built from.
struct RuzaraTuning : RuzaraTuningValues {
    using Config = RuzaraTuningValues;

    // From the default configuration.
    RuzaraTuning();
    explicit RuzaraTuning(const Config& config);

    bool operator==(const RuzaraTuning&) const = default;
};

}  // namespace glimmets

#pragma once

#include "Characters/SurvivorZombie/ZombieState.h"

namespace glimmets {

// A zombie's constants (points, points per second, seconds; y up). Some are read by the coordinators
// rather than by the model's own timers.
struct ZombieTuning {
    double gravity = -1700;
    double shambleSpeed = 24;  // also the pack drift
    double idleDuration = 2.1;
    double shambleDuration = 7.0;
    double alertDuration = 0.48;
    double reachDuration = 0.62;
    double staggerDuration = 0.78;
    double recoverDuration = 1.05;  // also the landing
    double maxStaggerSpeed = 360;
    double staggerDragPerSecond = 0.22;
    double airDragPerSecond = 0.02;
    double postRoamPause = 0.3;
    double swayDuration = 1.4;
    double sniffDuration = 1.2;
    double stumbleDuration = 0.9;
    double gettingUpDuration = 1.1;
    double stumbleChance = 0.05;
    double twitchDuration = 0.45;
    double crouchDuration = 0.55;
    double burstSpeed = 95;
    double burstDuration = 0.35;
    double shoveDuration = 0.48;
    double bumpedDuration = 1.15;
    double annoyedDuration = 0.82;
    double combatReadyDuration = 0.75;
    double attackDuration = 0.58;
    double combatHitDuration = 0.85;
    double fallDuration = 0.9;
    double buriedDuration = 120;
    double risingDuration = 1.0;

    // The profile's defaults (the shambler's are the field defaults above).
    static ZombieTuning preset(ZombieProfile profile);
    static ZombieTuning shambler() { return preset(ZombieProfile::shambler); }
    static ZombieTuning rusher() { return preset(ZombieProfile::rusher); }

    bool operator==(const ZombieTuning&) const = default;
};

}  // namespace glimmets

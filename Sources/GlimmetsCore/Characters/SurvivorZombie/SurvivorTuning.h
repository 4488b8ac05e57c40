#pragma once

#include "Characters/SurvivorZombie/SurvivorState.h"

namespace glimmets {

// A survivor's constants (points, points per second, seconds; y up). Some are read by the encounter
// and pair coordinators rather than by the model's own timers.
struct SurvivorTuning {
    double gravity = -1700;
    double patrolSpeed = 34;
    double idleDuration = 2.8;
    double patrolDuration = 5.5;
    double alertDuration = 0.55;
    double strikeDuration = 0.42;
    double recoverDuration = 0.72;  // also the landing
    double airDragPerSecond = 0.02;
    double postRoamPause = 0.35;
    double lookoutDuration = 2.2;
    double crouchScanDuration = 1.8;
    double batCheckDuration = 1.6;
    double batTapDuration = 0.45;
    double practiceSwingDuration = 0.55;
    double batShoulderDuration = 0.85;
    double pointDuration = 1.2;
    double readyDuration = 1.0;
    double relaxDuration = 0.85;
    double waveDuration = 1.0;
    double nodDuration = 0.9;
    double backWatchDuration = 3.4;
    double combatReadyDuration = 0.75;
    double windupDuration = 0.65;
    double swingDuration = 0.42;
    double combatHitDuration = 0.78;
    double downedDuration = 0.9;
    double turningDuration = 120;
    double victoryDuration = 1.6;

    // The profile's defaults (the scout's are the field defaults above).
    static SurvivorTuning preset(SurvivorProfile profile);
    static SurvivorTuning scout() { return preset(SurvivorProfile::scout); }
    static SurvivorTuning scrapper() { return preset(SurvivorProfile::scrapper); }

    bool operator==(const SurvivorTuning&) const = default;
};

// The line a survivor says in a solo pose, or none.
namespace SurvivorSoloDialogue {
constexpr const char* line(SurvivorProfile profile, SurvivorState state) {
    if (profile == SurvivorProfile::scout && state == SurvivorState::lookout) return "Is something out there?";
    if (profile == SurvivorProfile::scrapper && state == SurvivorState::batCheck) {
        return "I hope something is out there.";
    }
    return nullptr;
}
}  // namespace SurvivorSoloDialogue

}  // namespace glimmets

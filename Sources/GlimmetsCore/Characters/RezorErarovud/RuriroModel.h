#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinModel.h"
#include "Characters/RezorErarovud/RuriroPersonalityPose.h"

namespace glimmets {

// Never `controlled`: Ruriro takes no part in joyrides or joint acts.
using RuriroState = PersonalityPenguinState;

// Ruriro's tuning: the ten personality-penguin values; a non-finite cooldown becomes 9.
struct RuriroTuning : PersonalityPenguinSpeciesTuning<9> {
    using PersonalityPenguinSpeciesTuning::PersonalityPenguinSpeciesTuning;

    // The values the catalogue passes.
    static RuriroTuning catalogue() { return {-1700, 42, 1.4, 0.22, 0.02, 0.16, 1.5, 0.18, 9, 3}; }
};

// Ruriro, the belly-sliding penguin: the shared penguin machine with brisk idles and a 9 s pose
// cooldown; a window peek holds its poses and floor motion.
class RuriroModel : public PersonalityPenguinSpeciesModel<RuriroPersonalityPose> {
public:
    RuriroModel(const RuriroTuning& tuning, std::optional<double> initialFacing,
                GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit)
        : PersonalityPenguinSpeciesModel(RuriroPersonalityPoses::poses, tuning, PeekRule::blocksPosesAndFloorMotion,
                                         initialFacing, std::move(activityPolicy), std::move(randomUnit)) {}

    bool startStartle() { return start(RuriroPersonalityPose::startledRuriro); }
    bool startSlide() { return start(RuriroPersonalityPose::bellySlide); }
    bool startHappy() { return start(RuriroPersonalityPose::happyRuriro); }
    bool startSleepy() { return start(RuriroPersonalityPose::sleepyRuriro); }
};

}  // namespace glimmets

#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinModel.h"
#include "Characters/RezorErarovud/ZororuzezPersonalityPose.h"

namespace glimmets {

// Never `controlled`: Zororuzez takes no part in joyrides or joint acts.
using ZororuzezState = PersonalityPenguinState;

// Zororuzez's tuning: the ten personality-penguin values; a non-finite cooldown becomes 14.
struct ZororuzezTuning : PersonalityPenguinSpeciesTuning<14> {
    using PersonalityPenguinSpeciesTuning::PersonalityPenguinSpeciesTuning;

    // The values the catalogue passes.
    static ZororuzezTuning catalogue() { return {-1700, 38, 2.2, 0.22, 0.02, 0.18, 1.5, 0.18, 14, 3}; }
};

// Zororuzez, the penguin in sunglasses: the shared penguin machine, slow and cool (long idles, a 14 s
// pose cooldown); a window peek holds his poses and floor motion.
class ZororuzezModel : public PersonalityPenguinSpeciesModel<ZororuzezPersonalityPose> {
public:
    ZororuzezModel(const ZororuzezTuning& tuning, std::optional<double> initialFacing,
                GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit)
        : PersonalityPenguinSpeciesModel(ZororuzezPersonalityPoses::poses, tuning, PeekRule::blocksPosesAndFloorMotion,
                                         initialFacing, std::move(activityPolicy), std::move(randomUnit)) {}

    bool startNudge() { return start(ZororuzezPersonalityPose::sunglassesNudge); }
    bool startSideEye() { return start(ZororuzezPersonalityPose::sideEye); }
    bool startFootShift() { return start(ZororuzezPersonalityPose::footShift); }
    bool startCalm() { return start(ZororuzezPersonalityPose::calmReset); }
};

}  // namespace glimmets

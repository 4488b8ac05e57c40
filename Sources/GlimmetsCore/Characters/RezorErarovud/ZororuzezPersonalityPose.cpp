/*
 * Builds Zororuzez's shared pose set once, on first call, and returns that same static set after.
 */
#include "ZororuzezPersonalityPose.h"

namespace glimmets::ZororuzezPersonalityPoses {

const PersonalityPenguinPoseSet& poseSet() {
    using C = PersonalityPoseDefinition::Completion;
    // The second field in each row is the clip frame count, so the cool stance is a still pose.
    // The final two arguments pass the raw values of the cool stance and the sunglasses nudge.
    static const PersonalityPenguinPoseSet set({
        {"zororuzez-personality-cool-stance", 0, 1.2, C::idle},
        {"zororuzez-personality-sunglasses-nudge", 5, 1.0, C::idle},
        {"zororuzez-personality-side-eye", 5, 1.1, C::idle},
        {"zororuzez-personality-foot-shift", 5, 0.9, C::walk},
        {"zororuzez-personality-calm-reset", 5, 1.25, C::idle},
    }, ambientRoster, static_cast<int>(ZororuzezPersonalityPose::coolStance),
       static_cast<int>(ZororuzezPersonalityPose::sunglassesNudge));
    return set;
}

}  // namespace glimmets::ZororuzezPersonalityPoses

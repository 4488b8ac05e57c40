/*
 * Builds Ruriro's pose set once, as a function-local static, from its five definitions in enum
 * order and its ambient weights.
 */
#include "RuriroPersonalityPose.h"

namespace glimmets::RuriroPersonalityPoses {

const PersonalityPenguinPoseSet& poseSet() {
    using C = PersonalityPoseDefinition::Completion;
    // The excited pose has no clip frames, so it is still; the other four each play five frames,
    // and only the belly slide ends in a walk.
    static const PersonalityPenguinPoseSet set({
        {"ruriro-personality-excited-ruriro", 0, 0.9, C::idle},
        {"ruriro-personality-startled-ruriro", 5, 0.85, C::idle},
        {"ruriro-personality-belly-slide", 5, 0.8, C::walk},
        {"ruriro-personality-happy-ruriro", 5, 1.0, C::idle},
        {"ruriro-personality-sleepy-ruriro", 5, 1.2, C::idle},
    }, ambientRoster, static_cast<int>(RuriroPersonalityPose::excitedRuriro),
       static_cast<int>(RuriroPersonalityPose::startledRuriro));
    return set;
}

}  // namespace glimmets::RuriroPersonalityPoses

/*
 * Builds Vuzi's pose set once, on the first call, and returns that same instance afterwards.
 */
#include "VuziPersonalityPose.h"

namespace glimmets::VuziPersonalityPoses {

const PersonalityPenguinPoseSet& poseSet() {
    using C = PersonalityPoseDefinition::Completion;
    // Rows follow the enum's raw order. The second value is the clip frame count (0 for a still),
    // so 5 stems plus 15 frames give the 20 preload stems. Only happy skip completes into a walk.
    static const PersonalityPenguinPoseSet set({
        {"vuzi-personality-blep", 0, 0.75, C::idle},
        {"vuzi-personality-box-grip", 5, 1.0, C::idle},
        {"vuzi-personality-looking-up", 0, 1.0, C::idle},
        {"vuzi-personality-salute", 5, 0.9, C::idle},
        {"vuzi-personality-happy-skip", 5, 0.8, C::walk},
    }, ambientRoster, static_cast<int>(VuziPersonalityPose::blep), static_cast<int>(VuziPersonalityPose::salute));
    return set;
}

}  // namespace glimmets::VuziPersonalityPoses

#include "ZororuzezPersonalityPose.h"

namespace glimmets {

namespace ZororuzezPersonalityPoses {

namespace {

const std::array<ZororuzezPersonalityDefinition, 5>& definitions() {
    using Completion = ZororuzezPersonalityDefinition::Completion;
    static const std::array<ZororuzezPersonalityDefinition, 5> table{{
        {"zororuzez-personality-cool-stance", 0, 1.2, Completion::idle},
        {"zororuzez-personality-sunglasses-nudge", 5, 1.0, Completion::idle},
        {"zororuzez-personality-side-eye", 5, 1.1, Completion::idle},
        {"zororuzez-personality-foot-shift", 5, 0.9, Completion::walk},
        {"zororuzez-personality-calm-reset", 5, 1.25, Completion::idle},
    }};
    return table;
}

}  // namespace

const PersonalityPenguinPoseTable& poseTable() {
    static const PersonalityPenguinPoseTable table{
        .definitions = definitions(),
        .ambientRoster = ambientRoster,
        .firstPose = static_cast<int>(ZororuzezPersonalityPose::coolStance),
        .clickPose = static_cast<int>(ZororuzezPersonalityPose::sunglassesNudge)};
    return table;
}

const std::vector<std::string>& allAssetStems() {
    static const auto stems = personalityPoseAssetStems(definitions());
    return stems;
}

}  // namespace ZororuzezPersonalityPoses

const std::vector<std::string>& zororuzezPersonalityAllAssetStems() { return ZororuzezPersonalityPoses::allAssetStems(); }

}  // namespace glimmets

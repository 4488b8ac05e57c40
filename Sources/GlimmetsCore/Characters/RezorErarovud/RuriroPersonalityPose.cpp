#include "RuriroPersonalityPose.h"

namespace glimmets {

namespace RuriroPersonalityPoses {

namespace {

const std::array<RuriroPersonalityDefinition, 5>& definitions() {
    using Completion = RuriroPersonalityDefinition::Completion;
    static const std::array<RuriroPersonalityDefinition, 5> table{{
        {"ruriro-personality-excited-ruriro", 0, 0.9, Completion::idle},
        {"ruriro-personality-startled-ruriro", 5, 0.85, Completion::idle},
        {"ruriro-personality-belly-slide", 5, 0.8, Completion::walk},
        {"ruriro-personality-happy-ruriro", 5, 1.0, Completion::idle},
        {"ruriro-personality-sleepy-ruriro", 5, 1.2, Completion::idle},
    }};
    return table;
}

}  // namespace

const PersonalityPenguinPoseTable& poseTable() {
    static const PersonalityPenguinPoseTable table{
        .definitions = definitions(),
        .ambientRoster = ambientRoster,
        .firstPose = static_cast<int>(RuriroPersonalityPose::excitedRuriro),
        .clickPose = static_cast<int>(RuriroPersonalityPose::startledRuriro)};
    return table;
}

const std::vector<std::string>& allAssetStems() {
    static const auto stems = personalityPoseAssetStems(definitions());
    return stems;
}

}  // namespace RuriroPersonalityPoses

const std::vector<std::string>& ruriroPersonalityAllAssetStems() { return RuriroPersonalityPoses::allAssetStems(); }

}  // namespace glimmets

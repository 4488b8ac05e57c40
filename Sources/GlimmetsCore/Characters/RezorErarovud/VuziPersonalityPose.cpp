#include "VuziPersonalityPose.h"

#include <algorithm>

namespace glimmets {

namespace VuziPersonalityPoses {

namespace {

const std::array<VuziPersonalityDefinition, 5>& definitions() {
    using Completion = VuziPersonalityDefinition::Completion;
    static const std::array<VuziPersonalityDefinition, 5> table{{
        {"vuzi-personality-blep", 0, 0.75, Completion::idle},
        {"vuzi-personality-box-grip", 5, 1.0, Completion::idle},
        {"vuzi-personality-looking-up", 0, 1.0, Completion::idle},
        {"vuzi-personality-salute", 5, 0.9, Completion::idle},
        {"vuzi-personality-happy-skip", 5, 0.8, Completion::walk},
    }};
    return table;
}

}  // namespace

std::optional<VuziPersonalityPose> fromRawValue(int rawValue) {
    if (rawValue < 0 || rawValue >= static_cast<int>(allCases.size())) return std::nullopt;
    return static_cast<VuziPersonalityPose>(rawValue);
}

const VuziPersonalityDefinition& definition(VuziPersonalityPose pose) {
    return definitions()[std::min(static_cast<std::size_t>(pose), definitions().size() - 1)];
}

std::optional<int> clipFrameCount(VuziPersonalityPose pose) {
    const int count = definition(pose).clipFrameCount;
    if (count <= 0) return std::nullopt;
    return count;
}

const std::vector<std::string>& allAssetStems() {
    static const auto stems = personalityPoseAssetStems(definitions());
    return stems;
}

VuziPersonalityPose selectAmbient(std::optional<VuziPersonalityPose> excluding, double randomUnit) {
    std::optional<int> excluded;
    if (excluding) excluded = static_cast<int>(*excluding);
    return static_cast<VuziPersonalityPose>(PersonalityPenguinDesign::selectAmbient(
        ambientRoster, excluded, randomUnit, static_cast<int>(VuziPersonalityPose::blep)));
}

const PersonalityPenguinPoseTable& poseTable() {
    static const PersonalityPenguinPoseTable table{.definitions = definitions(),
                                                   .ambientRoster = ambientRoster,
                                                   .firstPose = static_cast<int>(VuziPersonalityPose::blep),
                                                   .clickPose = static_cast<int>(VuziPersonalityPose::salute)};
    return table;
}

}  // namespace VuziPersonalityPoses

const std::vector<std::string>& vuziPersonalityAllAssetStems() { return VuziPersonalityPoses::allAssetStems(); }

}  // namespace glimmets

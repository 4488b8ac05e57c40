#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinPoses.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// Vuzi's personality poses, in raw-value order (0...4).
enum class VuziPersonalityPose : std::uint8_t {
    blep, boxGrip, lookingUp, salute, happySkip,
};

using VuziPersonalityDefinition = PersonalityPoseDefinition;

namespace VuziPersonalityPoses {

inline constexpr std::array<VuziPersonalityPose, 5> allCases{VuziPersonalityPose::blep, VuziPersonalityPose::boxGrip,
                                                             VuziPersonalityPose::lookingUp, VuziPersonalityPose::salute,
                                                             VuziPersonalityPose::happySkip};

// (pose, weight) in raw order; the weights total 11.
inline constexpr std::array<PersonalityPenguinAmbientEntry, 5> ambientRoster{{{0, 3}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}};

// The shared penguin model's poses: blep first, a click salutes.
const PersonalityPenguinPoseSet& poseSet();
inline const PersonalityPenguinPoseTable& poseTable() { return poseSet().table(); }
inline constexpr PersonalityPenguinPoses<VuziPersonalityPose> poses{&poseTable};

// No pose for a raw value outside 0…4.
inline std::optional<VuziPersonalityPose> fromRawValue(int rawValue) { return poses.fromRawValue(rawValue); }

inline const VuziPersonalityDefinition& definition(VuziPersonalityPose pose) { return poses.definition(pose); }
inline const std::string& assetStem(VuziPersonalityPose pose) { return poses.assetStem(pose); }
// None for a still pose.
inline std::optional<int> clipFrameCount(VuziPersonalityPose pose) { return poses.clipFrameCount(pose); }
inline std::vector<std::string> clipFrameStems(VuziPersonalityPose pose) { return poses.clipFrameStems(pose); }

// Every pose's asset stem followed by its clip frames, in pose order (20 stems): the preload list.
inline const std::vector<std::string>& allAssetStems() { return poseSet().assetStems(); }

// The weighted ambient choice, never `excluding`; blep when nothing is left.
inline VuziPersonalityPose selectAmbient(std::optional<VuziPersonalityPose> excluding, double randomUnit) {
    return poses.selectAmbient(excluding, randomUnit);
}

}  // namespace VuziPersonalityPoses

// The same list, for the interaction sprite preload.
inline const std::vector<std::string>& vuziPersonalityAllAssetStems() { return VuziPersonalityPoses::allAssetStems(); }

}  // namespace glimmets

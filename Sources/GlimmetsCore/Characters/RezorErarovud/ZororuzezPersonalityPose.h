#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinPoses.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace glimmets {

// Zororuzez's personality poses, in raw-value order (0...4).
enum class ZororuzezPersonalityPose : std::uint8_t {
    coolStance, sunglassesNudge, sideEye, footShift, calmReset,
};

using ZororuzezPersonalityDefinition = PersonalityPoseDefinition;

namespace ZororuzezPersonalityPoses {

inline constexpr std::array<ZororuzezPersonalityPose, 5> allCases{
    ZororuzezPersonalityPose::coolStance, ZororuzezPersonalityPose::sunglassesNudge, ZororuzezPersonalityPose::sideEye,
    ZororuzezPersonalityPose::footShift, ZororuzezPersonalityPose::calmReset};

// (pose, weight) in raw order; the weights total 11.
inline constexpr std::array<PersonalityPenguinAmbientEntry, 5> ambientRoster{{{0, 3}, {1, 2}, {2, 2}, {3, 1}, {4, 3}}};

// The shared penguin model's table: the cool stance first, a click nudges the shades.
const PersonalityPenguinPoseSet& poseSet();
inline const PersonalityPenguinPoseTable& poseTable() { return poseSet().table(); }
inline constexpr PersonalityPenguinPoses<ZororuzezPersonalityPose> poses{&poseTable};

// Every pose's asset stem followed by its clip frames, in pose order (25 stems): the preload list.
inline const std::vector<std::string>& allAssetStems() { return poseSet().assetStems(); }

}  // namespace ZororuzezPersonalityPoses

// The same list, for the interaction sprite preload.
inline const std::vector<std::string>& zororuzezPersonalityAllAssetStems() {
    return ZororuzezPersonalityPoses::allAssetStems();
}

}  // namespace glimmets

#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinPoses.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace glimmets {

// Ruriro's personality poses, in raw-value order (0...4).
enum class RuriroPersonalityPose : std::uint8_t {
    excitedRuriro, startledRuriro, bellySlide, happyRuriro, sleepyRuriro,
};

using RuriroPersonalityDefinition = PersonalityPoseDefinition;

namespace RuriroPersonalityPoses {

inline constexpr std::array<RuriroPersonalityPose, 5> allCases{
    RuriroPersonalityPose::excitedRuriro, RuriroPersonalityPose::startledRuriro, RuriroPersonalityPose::bellySlide,
    RuriroPersonalityPose::happyRuriro, RuriroPersonalityPose::sleepyRuriro};

// (pose, weight) in raw order; the weights total 11.
inline constexpr std::array<PersonalityPenguinAmbientEntry, 5> ambientRoster{{{0, 3}, {1, 2}, {2, 2}, {3, 3}, {4, 1}}};

// The shared penguin model's table: the excited pose first, a click startles.
const PersonalityPenguinPoseSet& poseSet();
inline const PersonalityPenguinPoseTable& poseTable() { return poseSet().table(); }
inline constexpr PersonalityPenguinPoses<RuriroPersonalityPose> poses{&poseTable};

// Every pose's asset stem followed by its clip frames, in pose order (25 stems): the preload list.
inline const std::vector<std::string>& allAssetStems() { return poseSet().assetStems(); }

}  // namespace RuriroPersonalityPoses

// The same list, for the interaction sprite preload.
inline const std::vector<std::string>& ruriroPersonalityAllAssetStems() {
    return RuriroPersonalityPoses::allAssetStems();
}

}  // namespace glimmets

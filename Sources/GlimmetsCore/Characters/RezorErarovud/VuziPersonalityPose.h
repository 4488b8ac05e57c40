#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinModel.h"
#include "Characters/RezorErarovud/PersonalityPoseDefinition.h"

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

// No pose for a raw value outside 0…4.
std::optional<VuziPersonalityPose> fromRawValue(int rawValue);

const VuziPersonalityDefinition& definition(VuziPersonalityPose pose);
inline const std::string& assetStem(VuziPersonalityPose pose) { return definition(pose).assetStem; }
// None for a still pose.
std::optional<int> clipFrameCount(VuziPersonalityPose pose);
inline std::vector<std::string> clipFrameStems(VuziPersonalityPose pose) { return definition(pose).clipFrameStems(); }

// Every pose's asset stem followed by its clip frames, in pose order (20 stems): the preload list.
const std::vector<std::string>& allAssetStems();

// The weighted ambient choice, never `excluding`; blep when nothing is left.
VuziPersonalityPose selectAmbient(std::optional<VuziPersonalityPose> excluding, double randomUnit);

// The shared penguin model's table: the poses above, blep first, a click salutes.
const PersonalityPenguinPoseTable& poseTable();

}  // namespace VuziPersonalityPoses

// The same list, for the interaction sprite preload.
const std::vector<std::string>& vuziPersonalityAllAssetStems();

}  // namespace glimmets

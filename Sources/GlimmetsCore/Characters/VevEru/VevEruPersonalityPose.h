#pragma once

#include "Characters/RezorErarovud/PersonalityPoseDefinition.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavBeats.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// VevEru's personality poses, in raw-value order (0...4).
enum class VevEruPersonalityPose : std::uint8_t {
    huggingFish, proudPresentation, nuzzleLove, protectiveClutch, sleepySnuggle,
};

// The pack's pose record: a still image or a clip of frames, held for a scaled pose duration.
using VevEruPersonalityDefinition = PersonalityPoseDefinition;

namespace VevEruPersonalityPoses {

inline constexpr std::array<VevEruPersonalityPose, 5> allCases{
    VevEruPersonalityPose::huggingFish, VevEruPersonalityPose::proudPresentation, VevEruPersonalityPose::nuzzleLove,
    VevEruPersonalityPose::protectiveClutch, VevEruPersonalityPose::sleepySnuggle};

// The poses a manual start accepts: every clip pose (hugging the fish is ambient only).
inline constexpr std::array<int, 4> manualRoster{1, 2, 3, 4};

// (pose, weight) in raw order; the weights total 11.
inline constexpr std::array<ZuzoroRozavAmbientEntry, 5> ambientRoster{{{0, 3}, {1, 2}, {2, 3}, {3, 2}, {4, 1}}};

// No pose for a raw value outside 0…4.
std::optional<VevEruPersonalityPose> fromRawValue(int rawValue);

const VevEruPersonalityDefinition& definition(VevEruPersonalityPose pose);
inline const std::string& assetStem(VevEruPersonalityPose pose) { return definition(pose).assetStem; }
// None for the still pose.
std::optional<int> clipFrameCount(VevEruPersonalityPose pose);

// Every pose's asset stem followed by its clip frames, in pose order (25 stems): the preload list.
const std::vector<std::string>& allAssetStems();

// The weighted ambient choice, never `excluding`; hugging the fish when nothing is left.
VevEruPersonalityPose selectAmbient(std::optional<VevEruPersonalityPose> excluding, double randomUnit);

// The shared model's table for VevEru's poses, with the authored stride of its idle ends. Durations and
// frames come from the tuning, through the model.
ZuzoroRozavBeatTable beatTable(int everyNthIdle);

}  // namespace VevEruPersonalityPoses

// The same list, for the interaction sprite preload.
const std::vector<std::string>& vevEruPersonalityAllAssetStems();

}  // namespace glimmets

#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinModel.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// Zeviriz's personality poses, in raw-value order (0...4).
enum class ZevirizPersonalityPose : std::uint8_t {
    happyIdle, takeoffDash, dreamyFlightRest, proudSalute, wingSpreadGlide,
};

// One of Zeviriz's poses: a still image, or entry frames at their own pace whose last frame is held,
// then return frames (none of the poses has any yet).
struct ZevirizPersonalityDefinition {
    // Where the creature goes when the pose is over.
    enum class Completion : std::uint8_t { idle, taxi };

    std::string assetStem;
    std::vector<std::string> entryFrameStems;
    std::vector<std::string> returnFrameStems;
    double frameDuration = 0.18;
    double holdDuration = 0;
    Completion completion = Completion::idle;

    // A frame duration below 0.01 becomes 0.01 and a non-finite one 0.18; a negative or non-finite hold 0.
    ZevirizPersonalityDefinition(std::string assetStem, std::vector<std::string> entryFrameStems,
                                 std::vector<std::string> returnFrameStems, double frameDuration, double holdDuration,
                                 Completion completion);

    // The entry frames, then the return frames.
    std::vector<std::string> frameStems() const;
    // Every frame at its pace plus the hold; none for a still pose.
    std::optional<double> playbackDuration() const;
    // The frame shown `time` seconds in: the entry frames, the last one held, then the return frames
    // (the last of them held). 0 for a still pose.
    int frameIndex(double time) const;

    bool operator==(const ZevirizPersonalityDefinition&) const = default;
};

namespace ZevirizPersonalityPoses {

inline constexpr std::array<ZevirizPersonalityPose, 5> allCases{
    ZevirizPersonalityPose::happyIdle, ZevirizPersonalityPose::takeoffDash, ZevirizPersonalityPose::dreamyFlightRest,
    ZevirizPersonalityPose::proudSalute, ZevirizPersonalityPose::wingSpreadGlide};

// (pose, weight) in raw order; the weights total 10.
inline constexpr std::array<PersonalityPenguinAmbientEntry, 5> ambientRoster{{{0, 3}, {1, 2}, {2, 2}, {3, 2}, {4, 1}}};

// No pose for a raw value outside 0…4.
std::optional<ZevirizPersonalityPose> fromRawValue(int rawValue);

const ZevirizPersonalityDefinition& definition(ZevirizPersonalityPose pose);
inline const std::string& assetStem(ZevirizPersonalityPose pose) { return definition(pose).assetStem; }
inline std::vector<std::string> clipFrameStems(ZevirizPersonalityPose pose) { return definition(pose).frameStems(); }
// None for a pose without frames.
std::optional<int> clipFrameCount(ZevirizPersonalityPose pose);
std::optional<double> clipFrameDuration(ZevirizPersonalityPose pose);
inline double clipHoldAfterDuration(ZevirizPersonalityPose pose) { return definition(pose).holdDuration; }
inline std::optional<double> clipPlaybackDuration(ZevirizPersonalityPose pose) { return definition(pose).playbackDuration(); }

// Every pose's asset stem followed by its clip frames, in pose order (24 stems): the preload list.
const std::vector<std::string>& allAssetStems();

// The weighted ambient choice, never `excluding`; the happy idle when nothing is left.
ZevirizPersonalityPose selectAmbient(std::optional<ZevirizPersonalityPose> excluding, double randomUnit);

}  // namespace ZevirizPersonalityPoses

// The same list, for the interaction sprite preload.
const std::vector<std::string>& zevirizPersonalityAllAssetStems();

}  // namespace glimmets

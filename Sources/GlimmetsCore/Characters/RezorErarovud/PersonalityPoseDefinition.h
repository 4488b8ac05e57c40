#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

// How a penguin's personality pose is played: a still image or a clip of frames, held for a scaled
// pose duration. Every penguin of the pack describes its poses with it.
struct PersonalityPoseDefinition {
    // Where the creature goes when the pose is over.
    enum class Completion : std::uint8_t { idle, walk };

    std::string assetStem;
    int clipFrameCount = 0;
    double durationScale = 1;
    Completion completion = Completion::idle;

    PersonalityPoseDefinition() = default;
    // A negative frame count stores 0; a finite scale stores at least 0.1, any other 1.
    PersonalityPoseDefinition(std::string assetStem, int clipFrameCount, double durationScale, Completion completion);

    // "<stem>-00" … for each clip frame; none for a still pose.
    std::vector<std::string> clipFrameStems() const;
    // The scaled pose duration (the base at least 0.01 s), and never shorter than the whole clip.
    double playbackDuration(double basePoseDuration, double clipFrameDuration) const;
    // The clip frame shown `time` seconds in; the last frame is held. 0 for a still pose.
    int frameIndex(double time, double clipFrameDuration) const;

    bool operator==(const PersonalityPoseDefinition&) const = default;
};

// For each pose in order, its asset stem followed by its clip frame stems: a species' preload list.
std::vector<std::string> personalityPoseAssetStems(std::span<const PersonalityPoseDefinition> definitions);

}  // namespace glimmets

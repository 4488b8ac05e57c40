#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glimmets {

// VevEru's personality poses, in raw-value order (0...4).
enum class VevEruPersonalityPose : std::uint8_t {
    huggingFish, proudPresentation, nuzzleLove, protectiveClutch, sleepySnuggle,
};

// Every pose's asset stem followed by its clip frames, in pose order: the preload list.
const std::vector<std::string>& vevEruPersonalityAllAssetStems();

}  // namespace glimmets

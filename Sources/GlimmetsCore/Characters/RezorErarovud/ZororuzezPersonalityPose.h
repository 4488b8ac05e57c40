#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glimmets {

// Zororuzez's personality poses, in raw-value order (0...4).
enum class ZororuzezPersonalityPose : std::uint8_t {
    coolStance, sunglassesNudge, sideEye, footShift, calmReset,
};

// Every pose's asset stem followed by its clip frames, in pose order: the preload list.
const std::vector<std::string>& zororuzezPersonalityAllAssetStems();

}  // namespace glimmets

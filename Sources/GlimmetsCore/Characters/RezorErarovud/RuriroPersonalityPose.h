#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glimmets {

// Ruriro's personality poses, in raw-value order (0...4).
enum class RuriroPersonalityPose : std::uint8_t {
    excitedRuriro, startledRuriro, bellySlide, happyRuriro, sleepyRuriro,
};

// Every pose's asset stem followed by its clip frames, in pose order: the preload list.
const std::vector<std::string>& ruriroPersonalityAllAssetStems();

}  // namespace glimmets

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glimmets {

// Vuzi's personality poses, in raw-value order (0...4).
enum class VuziPersonalityPose : std::uint8_t {
    blep, boxGrip, lookingUp, salute, happySkip,
};

// Every pose's asset stem followed by its clip frames, in pose order: the preload list.
const std::vector<std::string>& vuziPersonalityAllAssetStems();

}  // namespace glimmets

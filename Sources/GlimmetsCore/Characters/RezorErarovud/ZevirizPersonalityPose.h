#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glimmets {

// Zeviriz's personality poses, in raw-value order (0...4).
enum class ZevirizPersonalityPose : std::uint8_t {
    happyIdle, takeoffDash, dreamyFlightRest, proudSalute, wingSpreadGlide,
};

// Every pose's asset stem followed by its clip frames, in pose order: the preload list.
const std::vector<std::string>& zevirizPersonalityAllAssetStems();

}  // namespace glimmets

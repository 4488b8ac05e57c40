#pragma once

#include <cstdint>

namespace glimmets {

// Vidaz's actions that his mechanic props ask for, in his declaration order.
enum class VidazAction : std::uint8_t { tightenBolt, inspect, openToolbox, holdPart, tooHeavy, help };

}  // namespace glimmets

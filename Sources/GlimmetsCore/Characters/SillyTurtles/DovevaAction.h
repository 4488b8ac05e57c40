#pragma once

#include <cstdint>

namespace glimmets {

// Doveva's actions that her library props ask for, in her declaration order.
enum class DovevaAction : std::uint8_t { adjustingGlasses, carryingStack, reading, turningPage };

}  // namespace glimmets

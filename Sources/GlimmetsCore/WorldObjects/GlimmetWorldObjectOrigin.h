#pragma once

#include <cstdint>

namespace glimmets {

// Who put a prop on the desktop: the creature on its own, or the user through a menu or the placement
// overlay.
enum class GlimmetWorldObjectOrigin : std::uint8_t { ambient, user };

}  // namespace glimmets

#pragma once

#include <cstdint>

namespace glimmets {

// The prop kinds and capabilities by name only, for headers that pass them along: a new kind then
// recompiles only the units that look inside (they include "WorldObjects/GlimmetWorldObjectKind.h").
enum class GlimmetWorldObjectKind : std::uint8_t;
enum class GlimmetWorldObjectCapability : std::uint8_t;
enum class GlimmetWorldObjectOrigin : std::uint8_t;
enum class GlimmetWorldObjectTargetingStyle : std::uint8_t;
class GlimmetWorldObjectCapabilities;

}  // namespace glimmets

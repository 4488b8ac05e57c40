#pragma once

#include <cstdint>

namespace glimmets {

// Byte cost of decoded frames, the unit of every animation cache's budget.
namespace GlimmetByteCost {

inline constexpr std::int64_t bytesPerPixel = 4;

// Negative sides count as 0; a size beyond 64-bit range saturates.
std::int64_t rgbaBitmap(std::int64_t width, std::int64_t height);

}  // namespace GlimmetByteCost

}  // namespace glimmets

/*
 * Computes the byte size of a width-by-height RGBA bitmap at four bytes per pixel.
 */
#include "GlimmetByteCost.h"

#include <algorithm>
#include <limits>

namespace glimmets::GlimmetByteCost {

std::int64_t rgbaBitmap(std::int64_t width, std::int64_t height) {
    const std::int64_t w = std::max<std::int64_t>(0, width);
    const std::int64_t h = std::max<std::int64_t>(0, height);
    std::int64_t bytes = 0;
    // If either multiplication overflows, the result is the int64 maximum; e.g. 2^32 by 2^32
    // already overflows at the first step.
    if (__builtin_mul_overflow(w, h, &bytes) || __builtin_mul_overflow(bytes, bytesPerPixel, &bytes)) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return bytes;
}

}  // namespace glimmets::GlimmetByteCost

/*
 * Scans an RGBA buffer for any pixel in the magenta key backdrop.
 */
#include "PixelSheetKey.h"

#include <algorithm>

namespace glimmets::PixelSheetKey {

bool bufferContainsBackdrop(std::span<const std::uint8_t> buffer, std::size_t count) {
    const std::size_t n = std::min(buffer.size(), count);
    // Only whole pixels are tested: with count 10, offsets 0 and 4 are checked and the two
    // trailing bytes are ignored.
    for (std::size_t offset = 0; offset + 3 < n; offset += 4) {
        if (isBackdrop(buffer[offset], buffer[offset + 1], buffer[offset + 2])) return true;
    }
    return false;
}

}  // namespace glimmets::PixelSheetKey

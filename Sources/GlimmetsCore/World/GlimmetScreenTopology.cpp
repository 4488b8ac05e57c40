/*
 * Turns a set of screen frames into one 64-bit token that does not depend on their order. It
 * copies and sorts the frames, then folds each frame's four doubles, as raw bit patterns, into an
 * FNV-1a hash.
 */
#include "World/GlimmetScreenTopology.h"

#include <algorithm>
#include <bit>
#include <tuple>
#include <vector>

namespace glimmets::GlimmetScreenTopology {

std::uint64_t token(std::span<const DesktopRect> screenFrames) {
    std::vector<DesktopRect> sorted(screenFrames.begin(), screenFrames.end());
    std::sort(sorted.begin(), sorted.end(), [](const DesktopRect& a, const DesktopRect& b) {
        return std::make_tuple(a.minX(), a.minY(), a.width, a.height) <
               std::make_tuple(b.minX(), b.minY(), b.width, b.height);
    });
    // An empty span returns the offset basis unchanged.
    std::uint64_t h = fnvOffsetBasis;
    for (const auto& frame : sorted) {
        for (const double value : {frame.minX(), frame.minY(), frame.width, frame.height}) {
            // The bits are hashed, not the numeric values, so a frame at x = 0.0 and one at x =
            // -0.0 give different tokens.
            h = (h ^ std::bit_cast<std::uint64_t>(value)) * fnvPrime;
        }
    }
    return h;
}

}  // namespace glimmets::GlimmetScreenTopology

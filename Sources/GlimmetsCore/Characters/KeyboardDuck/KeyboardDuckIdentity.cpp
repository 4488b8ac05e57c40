/*
 * Fits the duck's drawing into a view's box, cutting tall boxes to a set height, and builds the
 * wander frame names once.
 */
#include "Characters/KeyboardDuck/KeyboardDuckIdentity.h"

#include <cstdio>

namespace glimmets {

namespace KeyboardDuckPoseCanvas {

DesktopSize characterDrawSize(DesktopSize fitting) {
    // The 0.5 slack makes a height of 167.5 count as 168. Every box from that height up is cut to
    // about 121.2 points, and shorter ones stay as they are.
    if (fitting.height + 0.5 >= cutFromHeight) fitting.height = cutHeight;
    return fitting;
}

DesktopRect characterDrawRect(DesktopRect fitting) {
    const DesktopSize drawn = characterDrawSize(fitting.size());
    // Centred horizontally on the box; the width is never changed, so this is minX.
    return {fitting.minX() + (fitting.width - drawn.width) / 2, fitting.minY(), drawn.width, drawn.height};
}

}  // namespace KeyboardDuckPoseCanvas

namespace KeyboardDuckWanderClips {

const std::array<std::string, frameCount>& frameStems() {
    // A function-local static is initialised once, even across threads. Index 3 gives
    // "keyboard-duck-wander-03".
    static const std::array<std::string, frameCount> stems = [] {
        std::array<std::string, frameCount> built;
        for (std::size_t index = 0; index < frameCount; ++index) {
            char name[32];
            std::snprintf(name, sizeof name, "keyboard-duck-wander-%02zu", index);
            built[index] = name;
        }
        return built;
    }();
    return stems;
}

}  // namespace KeyboardDuckWanderClips

}  // namespace glimmets

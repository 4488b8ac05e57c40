/*
 * Chooses x through a right, left, then centred fallback, and clamps y between the frame's bottom
 * and top margin.
 */
#include "Characters/Zuvudo/ZuvudoBoneSpawnPlacement.h"

#include <algorithm>

namespace glimmets {

DesktopPoint ZuvudoBoneSpawnPlacement::floorOrigin(const DesktopRect& zuvudoFrame, DesktopSize boneSize,
                                                   const DesktopRect& visibleFrame, double sideGap) {
    const DesktopRect& k = zuvudoFrame;
    const DesktopRect& v = visibleFrame;
    const double w = boneSize.width;
    double x = k.maxX() + sideGap;
    if (x + w > v.maxX() - edgeMargin) {
        x = k.minX() - sideGap - w;
        if (x < v.minX() + edgeMargin) {
            // For example, with a visible frame from 0 to 100, a 24-point bone and a margin of 4,
            // the centred x is held between 4 and 72.
            x = std::max(k.midX() - w / 2, v.minX() + edgeMargin);
            x = std::min(x, v.maxX() - w - edgeMargin);
        }
    }
    // For example, with v.minY 0, v.maxY 1000 and a bone 18 high, y is capped at 978. Zuvudo's
    // minY 50 gives 50, and -20 gives 0.
    const double y =
        std::min(std::max(v.minY(), v.maxY() - boneSize.height - edgeMargin), std::max(k.minY(), v.minY()));
    return {x, y};
}

}  // namespace glimmets

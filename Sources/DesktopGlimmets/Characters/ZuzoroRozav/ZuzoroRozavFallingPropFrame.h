#pragma once

#include "Foundation/DesktopGeometry.h"

#include <algorithm>

namespace glimmets {

// Where a falling prop (Vav's leaf, Zireduv's paper slip) appears: `distance` ahead of the panel's
// centre and `rise` above its top, each at most 70 points when the user placed it, kept inside the
// area's sides and under its top; with `aboveFloor` also on or above its bottom.
inline DesktopRect zuzoroRozavFallingPropFrame(const DesktopRect& area, const DesktopRect& panel, double facing,
                                               DesktopSize size, double distance, double rise, bool byUser,
                                               bool aboveFloor) {
    constexpr double userOffsetCap = 70;
    if (byUser) {
        distance = std::min(distance, userOffsetCap);
        rise = std::min(rise, userOffsetCap);
    }
    const double x = panel.midX() + (facing >= 0 ? distance : -distance);
    const double centre = std::min(area.maxX() - size.width / 2, std::max(area.minX() + size.width / 2, x));
    const double raised = panel.maxY() + rise;
    const double y = std::min(area.maxY() - size.height, aboveFloor ? std::max(area.minY(), raised) : raised);
    return {centre - size.width / 2, y, size.width, size.height};
}

}  // namespace glimmets

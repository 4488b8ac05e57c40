#include "PlayfieldBounds.h"

#include <algorithm>

namespace glimmets {

bool PlayfieldBounds::contains(const DesktopRect& other) const {
    const DesktopRect field = rect.normalized();
    const DesktopRect r = other.normalized();
    return r.minX() >= field.minX() && r.maxX() <= field.maxX() && r.minY() >= field.minY() &&
           r.maxY() <= field.maxY();
}

namespace GlimmetSpawnOrigin {

DesktopPoint defaultFloorOrigin(const DesktopRect& playfield, const DesktopSize& panelSize, double xOffset,
                                double floorLift) {
    const DesktopRect field = playfield.normalized();
    const double centred = field.midX() - panelSize.width / 2 + xOffset;
    const double rightmost = std::max(field.minX(), field.maxX() - panelSize.width);
    // The upper bound wins, so a panel wider than the playfield stands at its left edge.
    const double x = std::min(std::max(centred, field.minX()), rightmost);
    return {x, field.minY() + floorLift};
}

}  // namespace GlimmetSpawnOrigin

}  // namespace glimmets

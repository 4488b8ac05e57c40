/*
 * Converts a toy design's normalized fractions into view points and rectangles, and turns view
 * positions and velocities back into pose design units by dividing by the per-axis view scale. A
 * tap picks a cardinal poke direction from where the press lands relative to the swung head's
 * centre.
 */
#include "BobbleheadGeometry.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

DesktopPoint BobbleheadNormalizedPoint::point(const DesktopRect& in) const {
    return DesktopPoint{in.x + x * in.width, in.y + y * in.height};
}

DesktopSize BobbleheadNormalizedSize::size(const DesktopRect& in) const {
    return DesktopSize{width * in.width, height * in.height};
}

DesktopRect BobbleheadNormalizedRect::rect(const DesktopRect& in) const {
    return DesktopRect{in.x + x * in.width, in.y + y * in.height, width * in.width, height * in.height};
}

bool BobbleheadNormalizedRect::contains(BobbleheadNormalizedPoint point) const {
    return x <= point.x && point.x <= x + width && y <= point.y && point.y <= y + height;
}

DesktopPoint BobbleheadGeometryDefinition::viewScale(const DesktopRect& in) const {
    // An axis whose design size is zero or negative gets scale 1, so the divisions in
    // headTargetOffset and designVelocity never divide by zero.
    return DesktopPoint{designSize.width > 0 ? in.width / designSize.width : 1,
                        designSize.height > 0 ? in.height / designSize.height : 1};
}

DesktopPoint BobbleheadGeometryDefinition::restHeadNeck(const DesktopRect& in) const {
    return headNeckAnchorInHead.point(headVisualBounds.rect(in));
}

DesktopPoint BobbleheadGeometryDefinition::maxHeadOffset(const DesktopRect& in) const {
    // Example: nominal head width 0.5, view width 200 and excursion 0.2 give a horizontal limit of
    // 20.
    return DesktopPoint{nominalHeadSize.width * in.width * maxHeadExcursion.x,
                        nominalHeadSize.height * in.height * maxHeadExcursion.y};
}

DesktopPoint BobbleheadGeometryDefinition::headTargetOffset(DesktopPoint localPoint, const DesktopRect& in) const {
    const DesktopPoint s = viewScale(in);
    const DesktopPoint neck = restHeadNeck(in);
    // With scale 2, a point 10 view points right of the rest neck gives a design offset of 5.
    return DesktopPoint{(localPoint.x - neck.x) / s.x, (localPoint.y - neck.y) / s.y};
}

DesktopPoint BobbleheadGeometryDefinition::designVelocity(DesktopPoint localVelocity, const DesktopRect& in) const {
    const DesktopPoint s = viewScale(in);
    return DesktopPoint{localVelocity.x / s.x, localVelocity.y / s.y};
}

DesktopPoint BobbleheadGeometryDefinition::headTapUnitDirection(DesktopPoint localPoint, const DesktopRect& in,
                                                                const BobbleheadPose& pose) const {
    const DesktopPoint s = viewScale(in);
    const DesktopRect head = headVisualBounds.rect(in);
    const double centreX = head.x + head.width / 2 + pose.offset.x * s.x;
    const double centreY = head.y + head.height / 2 + pose.offset.y * s.y;
    // Three percent of the shorter side, but at least 2.5: a 200 × 300 view gives a dead zone of
    // 6.
    const double deadZone = std::max(0.03 * std::min(in.width, in.height), 2.5);
    return cardinalPokeDirection(localPoint.x - centreX, localPoint.y - centreY, deadZone);
}

DesktopPoint BobbleheadGeometryDefinition::cardinalPokeDirection(double dx, double dy, double deadZone) {
    if (std::hypot(dx, dy) < deadZone) return DesktopPoint{0, -1};
    // A tie goes to the side: dx 3 and dy −3 give (1, 0).
    if (std::fabs(dy) <= std::fabs(dx)) return DesktopPoint{dx > 0 ? 1.0 : -1.0, 0};
    // The vertical sign is flipped: positive dy yields −1 and negative dy yields +1.
    return DesktopPoint{0, dy > 0 ? -1.0 : 1.0};
}

}  // namespace glimmets

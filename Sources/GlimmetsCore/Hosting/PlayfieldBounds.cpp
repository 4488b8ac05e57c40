/*
 * Geometry for the area creatures may stand in: containment, mapping points to and from fractions
 * of the playfield, clamping points and rectangle origins, and a spawn point on its floor. Every
 * method first standardises `rect` through normalized(), so a rectangle with a negative width or
 * height behaves like its flipped twin. An axis with no extent falls back to its minimum edge, or
 * to the fraction 0.5 when normalizing. The two-playfield reproject chains the source's normalize
 * into this playfield's fractional reproject.
 */
#include "PlayfieldBounds.h"

#include <algorithm>

namespace glimmets {

bool PlayfieldBounds::contains(const DesktopRect& other) const {
    const DesktopRect field = rect.normalized();
    const DesktopRect r = other.normalized();
    return r.minX() >= field.minX() && r.maxX() <= field.maxX() && r.minY() >= field.minY() &&
           r.maxY() <= field.maxY();
}

namespace {

// One axis of clampOrigin: the rectangle's extent against the playfield's.
double clampAxis(double value, double extent, double min, double max) {
    // A rectangle wider than the span goes to `min`, which also keeps `max - extent` from falling
    // below `min` in the std::clamp below. For example, with min 0 and max 100, extent 120 gives
    // 0, while extent 30 and value 90 give 70. A zero or negative extent is clamped like a point.
    if (extent > max - min) return min;
    if (extent > 0) return std::clamp(value, min, max - extent);
    return std::clamp(value, min, max);
}

}  // namespace

PlayfieldNormalizedPoint PlayfieldBounds::normalize(const DesktopPoint& point) const {
    const DesktopRect field = rect.normalized();
    // The width and height checks avoid dividing by zero; such an axis reports the middle fraction
    // 0.5.
    return {field.width > 0 ? (point.x - field.minX()) / field.width : 0.5,
            field.height > 0 ? (point.y - field.minY()) / field.height : 0.5};
}

DesktopPoint PlayfieldBounds::reproject(const PlayfieldNormalizedPoint& fraction) const {
    const DesktopRect field = rect.normalized();
    return {field.width > 0 ? field.minX() + fraction.x * field.width : field.minX(),
            field.height > 0 ? field.minY() + fraction.y * field.height : field.minY()};
}

DesktopPoint PlayfieldBounds::reproject(const DesktopPoint& point, const PlayfieldBounds& from) const {
    return reproject(from.normalize(point));
}

DesktopPoint PlayfieldBounds::clampPoint(const DesktopPoint& point) const {
    const DesktopRect field = rect.normalized();
    // If either axis has no extent, both coordinates go to the minimum corner, even where the
    // other axis has room.
    if (field.width <= 0 || field.height <= 0) return {field.minX(), field.minY()};
    return {std::clamp(point.x, field.minX(), field.maxX()), std::clamp(point.y, field.minY(), field.maxY())};
}

DesktopPoint PlayfieldBounds::clampOrigin(const DesktopPoint& origin, const DesktopSize& size) const {
    const DesktopRect field = rect.normalized();
    if (field.width <= 0 || field.height <= 0) return {field.minX(), field.minY()};
    return {clampAxis(origin.x, size.width, field.minX(), field.maxX()),
            clampAxis(origin.y, size.height, field.minY(), field.maxY())};
}

namespace GlimmetSpawnOrigin {

DesktopPoint defaultFloorOrigin(const DesktopRect& playfield, const DesktopSize& panelSize, double xOffset,
                                double floorLift) {
    const DesktopRect field = playfield.normalized();
    // With a field from 0 to 1000, a panel 100 wide and an offset of 20, this gives 500 − 50 + 20
    // = 470.
    const double centred = field.midX() - panelSize.width / 2 + xOffset;
    // Never left of minX, so the min/max pair below cannot cross.
    const double rightmost = std::max(field.minX(), field.maxX() - panelSize.width);
    // The upper bound wins, so a panel wider than the playfield stands at its left edge.
    const double x = std::min(std::max(centred, field.minX()), rightmost);
    // y is up, so adding the lift raises the spawn point above the bottom edge.
    return {x, field.minY() + floorLift};
}

}  // namespace GlimmetSpawnOrigin

}  // namespace glimmets

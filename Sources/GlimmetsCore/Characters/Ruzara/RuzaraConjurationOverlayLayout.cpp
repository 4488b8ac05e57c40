/*
 * Derives a conjuration overlay's rectangles from Ruzara's view bounds. gutterWidth sizes the
 * right-hand gutter, and bodyBounds gives the body what is left of it. The object, its effect and
 * the ground portal are each placed from objectRect at the floor (minY) and clamped to the bounds.
 */
#include "RuzaraConjurationOverlayLayout.h"

#include <algorithm>

namespace glimmets::RuzaraConjurationOverlayLayout {

// For 200×100 bounds, max(44, 28, 36) = 44, which is under the 80 cap. For 60×200, max(13.2, 56,
// 36) = 56, which is capped to 24.
double gutterWidth(const DesktopRect& bounds) {
    const double w = bounds.width;
    const double h = bounds.height;
    return std::min(0.4 * w, std::max({gutterWidthFraction * w, 0.28 * h, minimumGutterWidth}));
}

DesktopRect bodyBounds(const DesktopRect& bounds, bool conjurationActive) {
    if (!conjurationActive) return bounds;
    return {bounds.minX(), bounds.minY(), std::max(bounds.width - gutterWidth(bounds), 1.0), bounds.height};
}

DesktopRect objectRect(const DesktopRect& bounds) {
    const double side = std::max(gutterWidth(bounds) - 7, 0.18 * bounds.height);
    return {std::max(bounds.minX(), bounds.maxX() - side - 3), bounds.minY(), side, 0.28 * bounds.height};
}

DesktopRect objectEffectRect(const DesktopRect& bounds) {
    const DesktopRect object = objectRect(bounds);
    // The effect grows the object by 18% of its width on each side and by 28% in height, then is
    // cut to the bounds.
    const double pad = 0.18 * object.width;
    const double x = std::max(bounds.minX(), object.minX() - pad);
    return {x, bounds.minY(), std::max(std::min(object.maxX() + pad, bounds.maxX()) - x, 1.0),
            std::min(bounds.height, object.height + 0.28 * object.height)};
}

DesktopRect groundPortalRect(const DesktopRect& bounds) {
    const DesktopRect object = objectRect(bounds);
    const double pad = 0.12 * object.width;
    const double x = std::max(bounds.minX(), object.minX() - pad);
    return {x, bounds.minY(), std::max(std::min(bounds.maxX() - x, object.width + 2 * pad), 1.0),
            std::min(0.14 * bounds.height, 0.7 * object.height)};
}

}  // namespace glimmets::RuzaraConjurationOverlayLayout

/*
 * Maps a desktop point to the pixel of an image stretched over a rectangle, flipping y because
 * desktop y grows up while image rows count down.
 */
#include "ZuvaBalloonHit.h"

#include <algorithm>
#include <cmath>

namespace glimmets::ZuvaBalloonHit {

std::optional<Pixel> pixel(DesktopPoint p, const DesktopRect& r, DesktopSize s) {
    if (!(r.width > 0) || !(r.height > 0) || !(s.width > 0) || !(s.height > 0)) return std::nullopt;
    if (!(p.x >= r.x && p.x <= r.maxX() && p.y >= r.y && p.y <= r.maxY())) return std::nullopt;
    const int columns = static_cast<int>(std::floor(s.width));
    const int rows = static_cast<int>(std::floor(s.height));
    const int x = static_cast<int>(std::floor(s.width * (p.x - r.x) / r.width));
    // A point on the rectangle's bottom edge gives row = rows, which the clamp brings back to rows
    // − 1.
    const int y = static_cast<int>(std::floor(s.height * (r.maxY() - p.y) / r.height));
    return Pixel{std::clamp(x, 0, std::max(columns - 1, 0)), std::clamp(y, 0, std::max(rows - 1, 0))};
}

}  // namespace glimmets::ZuvaBalloonHit

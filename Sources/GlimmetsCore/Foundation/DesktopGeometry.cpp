/*
 * Builds points, sizes and rectangles only from finite numbers and reads rectangle edges through a
 * standardised copy. Every min, max and mid accessor calls `normalized`, so a negative width or
 * height still gives min ≤ max.
 */
#include "DesktopGeometry.h"

#include <cmath>

namespace glimmets {

namespace {
bool allFinite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}
}  // namespace

std::optional<DesktopPoint> DesktopPoint::make(double x, double y) {
    if (!allFinite({x, y})) return std::nullopt;
    return DesktopPoint{x, y};
}

std::optional<DesktopSize> DesktopSize::make(double width, double height) {
    if (!allFinite({width, height})) return std::nullopt;
    return DesktopSize{width, height};
}

std::optional<DesktopRect> DesktopRect::make(double x, double y, double width, double height) {
    if (!allFinite({x, y, width, height})) return std::nullopt;
    return DesktopRect{x, y, width, height};
}

DesktopRect DesktopRect::normalized() const {
    // Flips a negative extent to the other side: x = 10 with width = -4 becomes x = 6, width = 4.
    const double nx = width < 0 ? x + width : x;
    const double ny = height < 0 ? y + height : y;
    const double nw = std::fabs(width);
    const double nh = std::fabs(height);
    // If the flip overflows to a non-finite value, the rectangle is kept unchanged instead.
    if (!allFinite({nx, ny, nw, nh})) return *this;
    return DesktopRect{nx, ny, nw, nh};
}

double DesktopRect::minX() const { return normalized().x; }
double DesktopRect::maxX() const {
    const DesktopRect n = normalized();
    return n.x + n.width;
}
double DesktopRect::minY() const { return normalized().y; }
double DesktopRect::maxY() const {
    const DesktopRect n = normalized();
    return n.y + n.height;
}
double DesktopRect::midX() const {
    // Unlike `centre()`, this uses the standardised edges: minX 6 and maxX 10 give 8.
    const double lo = minX();
    return lo + (maxX() - lo) * 0.5;
}
double DesktopRect::midY() const {
    const double lo = minY();
    return lo + (maxY() - lo) * 0.5;
}

}  // namespace glimmets

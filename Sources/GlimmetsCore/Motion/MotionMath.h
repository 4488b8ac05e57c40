#pragma once

#include <cmath>
#include <functional>

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

// A closure that returns a number in [0, 1]; injected so that tests replay exactly.
using UnitRandom = std::function<double()>;

namespace motion {

inline bool isFinite(DesktopPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

inline bool isFinite(const DesktopRect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// Lower bound first, then upper; a NaN value stays NaN.
inline double bounded(double value, double lower, double upper) {
    double v = value < lower ? lower : value;
    return v > upper ? upper : v;
}

inline double finiteOrZero(double value) { return std::isfinite(value) ? value : 0; }
// Each non-finite component becomes 0.
inline DesktopPoint finiteOrZero(DesktopPoint v) { return DesktopPoint{finiteOrZero(v.x), finiteOrZero(v.y)}; }
// Negative and NaN become 0.
inline double nonNegativeOrZero(double value) { return value >= 0 ? value : 0; }
// Below the floor and NaN become the floor.
inline double atLeast(double value, double floor) { return value >= floor ? value : floor; }
// A non-finite value becomes `fallback`, anything below `minimum` the minimum.
inline double atLeastOr(double value, double minimum, double fallback) {
    return std::isfinite(value) ? (value >= minimum ? value : minimum) : fallback;
}
// Non-positive and non-finite become 0.
inline double positiveOrZero(double value) { return std::isfinite(value) && value > 0 ? value : 0; }

// Minimum edges inside, maximum edges outside.
inline bool contains(const DesktopRect& rect, DesktopPoint p) {
    return p.x >= rect.minX() && p.x < rect.maxX() && p.y >= rect.minY() && p.y < rect.maxY();
}

// Positive overlap on both axes; rectangles that only share an edge do not intersect.
inline bool intersects(const DesktopRect& a, const DesktopRect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// Standardised rectangle grown (or, with negative amounts, shrunk) on every side.
inline DesktopRect outset(const DesktopRect& rect, double dx, double dy) {
    const DesktopRect r = rect.normalized();
    return DesktopRect{r.x - dx, r.y - dy, r.width + 2 * dx, r.height + 2 * dy};
}

// A vector of the same direction whose length is at most `maximum`; a non-positive or NaN maximum
// gives zero, and non-finite components that survive become zero.
inline DesktopPoint boundedVelocity(DesktopPoint v, double maximum) {
    if (!(maximum > 0)) return DesktopPoint{};
    const double speed = std::hypot(v.x, v.y);
    if (std::isfinite(speed) && speed > 0 && maximum < speed) {
        const double scale = maximum / speed;
        return DesktopPoint{v.x * scale, v.y * scale};
    }
    return DesktopPoint{finiteOrZero(v.x), finiteOrZero(v.y)};
}

// A uniform draw in [0, 1] from the system generator (2^53 + 1 evenly spaced values, both ends included).
double systemUnitRandom();

// lower + (upper - lower) * unit, exactly `upper` at unit 1; a result that is not finite counts as zero.
double drawFromRange(double lower, double upper, double unit);

}  // namespace motion
}  // namespace glimmets

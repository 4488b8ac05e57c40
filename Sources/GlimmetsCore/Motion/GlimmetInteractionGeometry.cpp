/*
 * Measures distances between rectangle centres and finds the index of the rectangle nearest a
 * given one, optionally within a distance limit.
 */
#include "GlimmetInteractionGeometry.h"

#include <cmath>

#include "MotionMath.h"

namespace glimmets::GlimmetInteractionGeometry {

double centerDistance(const DesktopRect& from, const DesktopRect& to) {
    return std::hypot(to.midX() - from.midX(), to.midY() - from.midY());
}

std::optional<std::size_t> nearestIndex(const DesktopRect& to, std::span<const DesktopRect> among,
                                        std::optional<double> maximumDistance) {
    std::optional<double> limit;
    if (maximumDistance) limit = motion::nonNegativeOrZero(*maximumDistance);
    std::optional<std::size_t> best;
    double bestDistance = 0;
    for (std::size_t i = 0; i < among.size(); ++i) {
        const double distance = centerDistance(to, among[i]);
        // A strict < below keeps the first of equal distances; an empty span returns none.
        if (std::isnan(distance) || (limit && distance > *limit)) continue;
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace glimmets::GlimmetInteractionGeometry

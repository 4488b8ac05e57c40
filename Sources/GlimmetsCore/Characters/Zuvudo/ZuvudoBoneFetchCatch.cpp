#include "Characters/Zuvudo/ZuvudoBoneFetchCatch.h"

#include <cmath>

namespace glimmets {

std::optional<std::size_t> ZuvudoBoneFetchCatch::nearestBoneIndex(DesktopPoint point,
                                                                   std::span<const DesktopPoint> candidates) {
    std::optional<std::size_t> best;
    double bestDistance = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const double distance = std::hypot(candidates[i].x - point.x, candidates[i].y - point.y);
        // A distance that is not a number never beats a real one, and only the first can win without one.
        if (!best || distance < bestDistance || (std::isnan(bestDistance) && !std::isnan(distance))) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

bool ZuvudoBoneFetchCatch::isWithinPickup(double zuvudoX, double boneX) {
    return std::fabs(boneX - zuvudoX) <= pickupRadius;
}

bool ZuvudoBoneFetchCatch::isWithinPresent(double zuvudoX, double presentX) {
    return std::fabs(presentX - zuvudoX) <= presentRadius;
}

}  // namespace glimmets

#include "VehicleRideClaims.h"

#include <algorithm>

namespace glimmets {

std::optional<std::string> VehicleRideWinner::pick(std::span<const VehicleRideCandidate> candidates) {
    if (candidates.empty()) return std::nullopt;
    // Only the first is wanted: a single pass keeps the first of equals, as a stable sort would.
    const auto precedes = [](const VehicleRideCandidate& a, const VehicleRideCandidate& b) {
        if (a.hasExistingClaim != b.hasExistingClaim) return a.hasExistingClaim;
        if (a.distanceSquared != b.distanceSquared) return a.distanceSquared < b.distanceSquared;
        return a.id < b.id;
    };
    return std::min_element(candidates.begin(), candidates.end(), precedes)->id;
}

}  // namespace glimmets

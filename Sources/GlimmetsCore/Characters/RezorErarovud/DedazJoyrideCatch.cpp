/*
 * Decides which species take part in a Dedaz ride and whether a passenger's centre sits in the
 * truck's bed.
 */
#include "DedazJoyrideCatch.h"

#include "Catalog/GlimmetPackIdentities.h"

namespace glimmets::DedazJoyrideCatch {

bool isEligiblePassengerSpecies(std::string_view speciesId) { return speciesId == RezorErarovudIdentity::virazeSpeciesID; }

bool isDedazVehicleSpecies(std::string_view speciesId) { return speciesId == RezorErarovudIdentity::dedazSpeciesID; }

bool containsPassengerCenter(DesktopPoint p, const DesktopRect& f, double facing) {
    const double minX = f.minX() + bedInset;
    const double maxX = f.maxX() - bedInset;
    const double minY = f.minY() + bedInset;
    const double maxY = f.maxY() - bedInset;
    // For a 100×50 frame at the origin, x must lie in [2, 98) and y in [2, 48).
    if (!(p.x >= minX && p.x < maxX && p.y >= minY && p.y < maxY)) return false;
    if (!(f.width > 1 && f.height > 1)) return false;
    // For a height of 50, y must be at least 10 above the bottom.
    if (!(p.y - f.minY() >= wheelHeightFraction * f.height)) return false;
    const double dx = p.x - f.minX();
    // Facing right, dx up to 72 of a width of 100 counts; facing left, dx from 28 on.
    if (facing >= 0) return dx <= bedFraction * f.width;
    return dx >= cabFraction * f.width;
}

}  // namespace glimmets::DedazJoyrideCatch

/*
 * Answers the kart's ride questions by species id and by geometry: which species may ride, which
 * species is the kart, and whether a passenger's centre lies in its cockpit.
 */
#include "RaridozOvaCatch.h"

#include "Catalog/GlimmetPackIdentities.h"

namespace glimmets::RaridozOvaCatch {

bool isEligiblePassengerSpecies(std::string_view speciesId) {
    return speciesId == RezorErarovudIdentity::vuziSpeciesID;
}

bool isRaridozOvaVehicleSpecies(std::string_view speciesId) {
    return speciesId == RezorErarovudIdentity::raridozOvaSpeciesID;
}

bool containsPassengerCenter(DesktopPoint p, const DesktopRect& f, double facing) {
    const double minX = f.minX() + cockpitInset;
    const double maxX = f.maxX() - cockpitInset;
    const double minY = f.minY() + cockpitInset;
    const double maxY = f.maxY() - cockpitInset;
    if (!(p.x >= minX && p.x < maxX && p.y >= minY && p.y < maxY)) return false;
    if (!(f.width > 1 && f.height > 1)) return false;
    if (!(p.y - f.minY() >= wheelHeightFraction * f.height)) return false;
    const double dx = p.x - f.minX();
    const double w = f.width;
    // E.g. on a 100-wide frame, a kart facing right takes dx from 15 to 70; one facing left takes
    // 30 to 85.
    if (facing >= 0) return dx >= cockpitMinFractionFacingRight * w && dx <= cockpitMaxFractionFacingRight * w;
    return dx >= cockpitMinFractionFacingLeft * w && dx <= cockpitMaxFractionFacingLeft * w;
}

}  // namespace glimmets::RaridozOvaCatch

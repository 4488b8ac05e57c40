/*
 * Pure rules for props: which species are limited to which exclusive kinds, whether capability
 * sets match, where a placed prop lands, and which prop is nearest a target. Exclusivity asks the
 * species table first and falls back to enum position, so callers can tell a firm no from no
 * opinion. Placement and targeting keep no state, replace non-finite input, and break near ties by
 * id.
 */
#include "GlimmetWorldObjectRules.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace GlimmetWorldObjectExclusiveDirectedInterest {

// A listed species with an empty set, like "sb-biscuit", gets false for every kind from
// isCompatible, unlike an unlisted species.
std::optional<std::set<GlimmetWorldObjectKind>> directedExclusiveKinds(std::string_view speciesId) {
    using K = GlimmetWorldObjectKind;
    if (speciesId == "vovad") return std::set<K>{K::beerBottle, K::trashBin};
    if (speciesId == "razor") return std::set<K>{K::beerBottle, K::policeBaton, K::trashBin};
    if (speciesId == "doveva") return std::set<K>{K::dovevaProp};
    if (speciesId == "doredu") return std::set<K>{K::doreduProp};
    if (speciesId == "vidaz") return std::set<K>{K::vidazProp};
    if (speciesId == "sb-biscuit") return std::set<K>{};
    return std::nullopt;
}

std::optional<GlimmetWorldObjectKind> kind(std::string_view speciesId) {
    using K = GlimmetWorldObjectKind;
    if (speciesId == "vovad" || speciesId == "razor") return K::beerBottle;
    if (speciesId == "doveva") return K::dovevaProp;
    if (speciesId == "doredu") return K::doreduProp;
    if (speciesId == "vidaz") return K::vidazProp;
    return std::nullopt;
}

bool isExclusiveKind(GlimmetWorldObjectKind kind) {
    // Relies on enum order: dovevaProp through hayBale, seven kinds, count as exclusive, and any
    // kind appended later would be too.
    return static_cast<int>(kind) >= static_cast<int>(GlimmetWorldObjectKind::dovevaProp);
}

// Examples: razor with policeBaton is true; vovad with policeBaton is false; an unlisted species
// with hayBale is false; an unlisted species with pebble is nullopt.
std::optional<bool> isCompatible(GlimmetWorldObjectKind objectKind, std::string_view speciesId) {
    if (const auto exclusive = directedExclusiveKinds(speciesId)) return exclusive->contains(objectKind);
    if (isExclusiveKind(objectKind)) return false;
    return std::nullopt;
}

}  // namespace GlimmetWorldObjectExclusiveDirectedInterest

bool GlimmetWorldObjectCapabilityMatch::isCompatible(GlimmetWorldObjectCapabilities responderCapabilities,
                                                     GlimmetWorldObjectCapabilities objectCapabilities) {
    return responderCapabilities.intersects(objectCapabilities);
}

DesktopRect GlimmetWorldObjectPlacement::floorFrame(DesktopPoint pointer, const DesktopRect& visibleFrame,
                                                    DesktopSize objectSize, std::optional<double> floorY) {
    // Non-finite or sub-point sizes become 1, so the frame is never empty or NaN.
    const double w = std::max(std::isfinite(objectSize.width) ? objectSize.width : 1.0, 1.0);
    const double h = std::max(std::isfinite(objectSize.height) ? objectSize.height : 1.0, 1.0);
    const double half = w / 2;
    const double lo = visibleFrame.minX() + half;
    const double hi = visibleFrame.maxX() - half;
    const double px = std::isfinite(pointer.x) ? pointer.x : visibleFrame.midX();
    // With the visible frame spanning x 0 to 800 and a width of 100, lo is 50 and hi is 750, so a
    // pointer at 20 gives a centre of 50 and x 0. A width of 900 makes lo 450 exceed hi 350, so
    // the prop centres at 400 and overhangs both sides.
    const double centreX = lo <= hi ? std::min(hi, std::max(lo, px)) : visibleFrame.midX();
    const double y = floorY && std::isfinite(*floorY) ? *floorY : visibleFrame.minY();
    return {centreX - half, y, w, h};
}

std::optional<GlimmetWorldObject> GlimmetWorldObjectTargeting::nearest(const DesktopRect& target,
                                                                      const std::vector<GlimmetWorldObject>& among) {
    // A pointer view lets both entry points share one search, and only the winner is copied.
    std::vector<const GlimmetWorldObject*> borrowed;
    borrowed.reserve(among.size());
    for (const GlimmetWorldObject& candidate : among) borrowed.push_back(&candidate);
    const GlimmetWorldObject* best = nearestAmong(target, borrowed);
    if (!best) return std::nullopt;
    return *best;
}

const GlimmetWorldObject* GlimmetWorldObjectTargeting::nearestAmong(const DesktopRect& target,
                                                                   std::span<const GlimmetWorldObject* const> among) {
    if (among.empty()) return nullptr;
    const auto distance = [&](const GlimmetWorldObject& candidate) {
        return std::hypot(candidate.frame.midX() - target.midX(), candidate.frame.midY() - target.midY());
    };
    // Every pointer must be non-null, since each is dereferenced.
    const GlimmetWorldObject* best = among.front();
    double bestDistance = distance(*best);
    for (std::size_t i = 1; i < among.size(); ++i) {
        const GlimmetWorldObject* candidate = among[i];
        const double d = distance(*candidate);
        // Within the tolerance the smaller id wins even when it is farther: distances 5.00000 and
        // 5.00005 are settled by id.
        const bool wins = std::abs(d - bestDistance) > tieTolerance ? d < bestDistance : candidate->id() < best->id();
        if (wins) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace glimmets

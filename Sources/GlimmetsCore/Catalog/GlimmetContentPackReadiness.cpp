/*
 * Gives the install-progress and shelf-action enums their raw names, and decides from a few flags
 * whether a species' art is ready and which pack control its card shows. The spawn gate's id
 * overload takes the delivery class from the content-pack catalogue and passes it to the flag
 * overload; the shelf policy combines that readiness with the install progress.
 */
#include "GlimmetContentPackReadiness.h"

#include "EnumRawValue.h"

#include <array>

namespace glimmets {

std::string_view toString(GlimmetContentPackInstallProgress progress) {
    switch (progress) {
        case GlimmetContentPackInstallProgress::idle: return "idle";
        case GlimmetContentPackInstallProgress::installing: return "installing";
        case GlimmetContentPackInstallProgress::failed: return "failed";
    }
    // Reached only for a value outside the named cases, which yields an empty name.
    return {};
}

std::optional<GlimmetContentPackInstallProgress> glimmetContentPackInstallProgressFromString(std::string_view raw) {
    // Only the three cases listed here can be read back, so a new enum case must also be added to
    // this array.
    return enumFromRawValue(
        std::array{GlimmetContentPackInstallProgress::idle, GlimmetContentPackInstallProgress::installing,
                   GlimmetContentPackInstallProgress::failed},
        raw);
}

std::string_view toString(GlimmetContentPackShelfAction action) {
    switch (action) {
        case GlimmetContentPackShelfAction::none: return "none";
        case GlimmetContentPackShelfAction::installing: return "installing";
        case GlimmetContentPackShelfAction::retry: return "retry";
    }
    return {};
}

std::optional<GlimmetContentPackShelfAction> glimmetContentPackShelfActionFromString(std::string_view raw) {
    return enumFromRawValue(std::array{GlimmetContentPackShelfAction::none, GlimmetContentPackShelfAction::installing,
                                       GlimmetContentPackShelfAction::retry},
                            raw);
}

namespace GlimmetContentPackShelfPolicy {

GlimmetContentPackShelfAction action(bool contentReady, GlimmetContentPackInstallProgress installProgress) {
    // Readiness wins over progress: a ready pack shows no control even while an install runs, and
    // both idle and failed give retry.
    if (contentReady) return GlimmetContentPackShelfAction::none;
    if (installProgress == GlimmetContentPackInstallProgress::installing) {
        return GlimmetContentPackShelfAction::installing;
    }
    return GlimmetContentPackShelfAction::retry;
}

}  // namespace GlimmetContentPackShelfPolicy

namespace GlimmetContentPackSpawnGate {

bool isContentReady(GlimmetContentDeliveryClass deliveryClass, bool bundleProvidesResources, bool cacheInstalled,
                    bool forceCacheOnly) {
    // E.g. a downloadable species with the bundle copy, no cache and forceCacheOnly set is not
    // ready: false || false || (true && false).
    return deliveryClass == GlimmetContentDeliveryClass::builtIn || cacheInstalled ||
           (bundleProvidesResources && !forceCacheOnly);
}

bool isContentReady(std::string_view speciesId, bool bundleProvidesResources, bool cacheInstalled,
                    bool forceCacheOnly) {
    // An id unknown to both the catalogue and the built-in set is treated as downloadable, so it
    // is ready only with the cache or the bundle copy.
    GlimmetContentDeliveryClass deliveryClass = GlimmetContentDeliveryClass::downloadable;
    if (const auto* found = GlimmetContentPackCatalog::listing(speciesId)) {
        deliveryClass = found->deliveryClass;
    } else if (GlimmetContentPackCatalog::builtInSpeciesIds().contains(speciesId)) {
        deliveryClass = GlimmetContentDeliveryClass::builtIn;
    }
    return isContentReady(deliveryClass, bundleProvidesResources, cacheInstalled, forceCacheOnly);
}

}  // namespace GlimmetContentPackSpawnGate

}  // namespace glimmets

#include "GlimmetContentPackReadiness.h"

#include "Foundation/RawValueTable.h"

#include <array>

namespace glimmets {

namespace {

constexpr RawValueTable<GlimmetContentPackInstallProgress, 3> progressNames{{
    {GlimmetContentPackInstallProgress::idle, "idle"},
    {GlimmetContentPackInstallProgress::installing, "installing"},
    {GlimmetContentPackInstallProgress::failed, "failed"},
}};

constexpr RawValueTable<GlimmetContentPackShelfAction, 3> actionNames{{
    {GlimmetContentPackShelfAction::none, "none"},
    {GlimmetContentPackShelfAction::installing, "installing"},
    {GlimmetContentPackShelfAction::retry, "retry"},
}};

}  // namespace

std::string_view toString(GlimmetContentPackInstallProgress progress) { return rawValueOf(progressNames, progress); }

std::optional<GlimmetContentPackInstallProgress> glimmetContentPackInstallProgressFromString(std::string_view raw) {
    return caseForRawValue(progressNames, raw);
}

std::string_view toString(GlimmetContentPackShelfAction action) { return rawValueOf(actionNames, action); }

std::optional<GlimmetContentPackShelfAction> glimmetContentPackShelfActionFromString(std::string_view raw) {
    return caseForRawValue(actionNames, raw);
}

namespace GlimmetContentPackShelfPolicy {

GlimmetContentPackShelfAction action(bool contentReady, GlimmetContentPackInstallProgress installProgress) {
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
    return deliveryClass == GlimmetContentDeliveryClass::builtIn || cacheInstalled ||
           (bundleProvidesResources && !forceCacheOnly);
}

bool isContentReady(std::string_view speciesId, bool bundleProvidesResources, bool cacheInstalled,
                    bool forceCacheOnly) {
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

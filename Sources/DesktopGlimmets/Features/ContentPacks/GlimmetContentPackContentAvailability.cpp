#include "GlimmetContentPackContentAvailability.h"

#include "Catalog/GlimmetContentPackCatalog.h"
#include "Catalog/GlimmetContentPackReadiness.h"

#include <string>

namespace glimmets {

bool GlimmetContentPackContentAvailability::isSpawnContentReady(std::string_view speciesId,
                                                                const GlimmetContentPackCacheStore& cache,
                                                                bool forceCacheOnly,
                                                                const GlimmetContentPackBundle& bundle) {
    const GlimmetContentPackListing* listing = GlimmetContentPackCatalog::listing(speciesId);
    if (!listing) {
        return cache.isActivePackInstalled(GlimmetContentPackCatalog::contentPackId(speciesId)) || !forceCacheOnly;
    }
    const bool installed = cache.isActivePackInstalled(listing->contentPackId);
    const bool carried = GlimmetContentPackBundleProbe::providesResources(*listing, bundle) ||
                         (bundle.framesInSubfolders && !GlimmetContentPackBundleProbe::hasFrameFolder(speciesId, bundle));
    return GlimmetContentPackSpawnGate::isContentReady(listing->deliveryClass, carried, installed, forceCacheOnly);
}

}  // namespace glimmets

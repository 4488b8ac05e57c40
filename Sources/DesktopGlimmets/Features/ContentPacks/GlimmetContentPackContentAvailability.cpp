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
    // A bundle of per-species frame folders carries a species either through its own folder, whatever the
    // pack's paths call its frames, or, without a folder, through its stand-in drawing.
    const bool carried = GlimmetContentPackBundleProbe::providesResources(*listing, bundle) || bundle.framesInSubfolders;
    return GlimmetContentPackSpawnGate::isContentReady(listing->deliveryClass, carried, installed, forceCacheOnly);
}

}  // namespace glimmets

/*
 * Decides whether a species may spawn, first by its publication status in the catalog, then by the
 * context's switches and its content check.
 */
#include "GlimmetSpawnGate.h"

#include "Catalog/GlimmetPublicationPolicy.h"

namespace glimmets::GlimmetSpawnGate {

bool canSpawnCatalogSpecies(std::string_view speciesId, const std::vector<GlimmetSpeciesListing>& catalog,
                            const Context& context) {
    const auto status = GlimmetPublicationPolicy::publication(speciesId, catalog);
    if (status == GlimmetPublicationStatus::comingSoon || status == GlimmetPublicationStatus::hidden) {
        if (context.developerForce || context.showUnpublished) return true;
        // Passes false because the showUnpublished switch was already handled just above.
        return GlimmetPublicationPolicy::allowsLocalGuideCompanion(speciesId, context.isPackagedAppBundle,
                                                                   /*showUnpublished=*/false);
    }
    if (context.developerForce) return true;
    // If isContentReady is not set, every species that reaches this line is refused.
    return context.isContentReady && context.isContentReady(speciesId);
}

}  // namespace glimmets::GlimmetSpawnGate

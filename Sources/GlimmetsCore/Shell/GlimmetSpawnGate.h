#pragma once

#include "Catalog/GlimmetSpeciesListing.h"

#include <functional>
#include <string_view>
#include <vector>

namespace glimmets {

// Whether a species may be put on the desktop now.
namespace GlimmetSpawnGate {

struct Context {
    bool developerForce = false;
    bool showUnpublished = false;      // GLIMMETS_SHOW_UNPUBLISHED is "1"
    bool isPackagedAppBundle = false;  // the application runs from its installed package
    // Whether the species' art can be drawn (its resources ship with the application or its pack is
    // installed); asked only for species that are published or not listed.
    std::function<bool(std::string_view speciesId)> isContentReady;
};

// Unpublished (coming soon or hidden) species pass only when forced or shown by the switch, except
// the guide companions outside a packaged application. Every other id passes when forced or when
// its content is ready.
bool canSpawnCatalogSpecies(std::string_view speciesId, const std::vector<GlimmetSpeciesListing>& catalog,
                            const Context& context);

}  // namespace GlimmetSpawnGate

}  // namespace glimmets

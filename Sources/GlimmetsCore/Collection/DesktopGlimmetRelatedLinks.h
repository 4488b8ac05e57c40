#pragma once

#include "Catalog/GlimmetPackCatalog.h"
#include "Catalog/GlimmetSpeciesListing.h"
#include "Collection/Curiolog/CuriologInteractionEdge.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// A creature the detail card links to.
struct DesktopGlimmetRelatedLink {
    std::string speciesId;  // the link's identity
    std::string displayName;

    bool operator==(const DesktopGlimmetRelatedLink&) const = default;
};

// The creatures related to a species: partners of its implemented interactions, then its pack mates.
namespace DesktopGlimmetRelatedLinks {

inline constexpr std::size_t maxCount = 4;

// At most maxCount links, each species once. A candidate that is unknown, hidden or nameless is passed
// over for good, also where it comes up again as a pack mate.
std::vector<DesktopGlimmetRelatedLink> links(std::string_view speciesId,
                                             const std::vector<GlimmetSpeciesListing>& catalog,
                                             const std::vector<GlimmetPackListing>& packs,
                                             const std::vector<CuriologInteractionEdge>& edges);

}  // namespace DesktopGlimmetRelatedLinks

}  // namespace glimmets

#pragma once

#include "Catalog/GlimmetSpeciesListing.h"

#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// One species on an encyclopedia browse list, with the art stem of its tile.
struct CuriologBrowseRow {
    GlimmetSpeciesListing listing;
    std::string collectionIconStem;

    bool operator==(const CuriologBrowseRow&) const = default;
};

// One category of the browse list; its identity is the category id alone.
struct CuriologBrowseSection {
    GlimmetSpeciesCategory category;
    std::vector<CuriologBrowseRow> rows;

    const std::string& id() const { return category.id; }

    bool operator==(const CuriologBrowseSection&) const = default;
};

// Where collection icons live and how an icon reference becomes a PNG base name.
namespace CuriologCollectionIconResource {

inline constexpr std::string_view subdirectory = "collection-icons";

// The last path component of a bare stem, file name or path (split at "/" and "\"), trimmed, without
// a ".png" ending of any case; a reference that is only ".png" stays as it is.
std::string pngBaseName(std::string_view stem);

}  // namespace CuriologCollectionIconResource

// The browse list of the encyclopedia: one section per category, in category order.
namespace CuriologBrowsePresentation {

// The id followed by "-collection-icon", unchecked and untrimmed.
std::string collectionIconStem(std::string_view speciesId);

// Sections of the listings grouped by `categories`; hidden listings are left out unless
// `showUnpublished`. Categories without listings give no section.
std::vector<CuriologBrowseSection> sections(const std::vector<GlimmetSpeciesListing>& catalog,
                                            const std::vector<GlimmetSpeciesCategory>& categories,
                                            bool showUnpublished);

}  // namespace CuriologBrowsePresentation

}  // namespace glimmets

/*
 * Builds the encyclopedia's browse sections and reduces icon references to PNG base names.
 * sections() filters the catalogue through the publication policy unless unpublished species are
 * wanted, groups it by category and gives each row the display-art stem of its id. pngBaseName
 * works on the text alone.
 */
#include "CuriologBrowsePresentation.h"

#include "CuriologDisplayArt.h"

#include "Catalog/GlimmetPublicationPolicy.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Collection/GlimmetTextTrimming.h"

#include <algorithm>
#include <cctype>

namespace glimmets {

std::string CuriologCollectionIconResource::pngBaseName(std::string_view stem) {
    std::string name = trimmingWhitespaceAndNewlines(stem);

    std::string lastPiece;
    std::string piece;
    // After each move the piece is cleared, since a moved-from string need not be empty. Empty
    // pieces never replace lastPiece, so "icons/zadi.PNG/" ends as "zadi.PNG" and then "zadi",
    // while "/" yields no piece and stays "/".
    for (char character : name) {
        if (character == '/' || character == '\\') {
            if (!piece.empty()) lastPiece = std::move(piece);
            piece.clear();
        } else {
            piece.push_back(character);
        }
    }
    if (!piece.empty()) lastPiece = std::move(piece);
    if (!lastPiece.empty()) name = std::move(lastPiece);

    constexpr std::string_view pngEnding = ".png";
    // The length test is strictly greater, so a bare ".png" keeps its ending. Only the name's side
    // is lowered, because pngEnding is already lower case.
    if (name.size() > pngEnding.size()) {
        const std::string_view ending = std::string_view(name).substr(name.size() - pngEnding.size());
        const bool isPng = std::equal(ending.begin(), ending.end(), pngEnding.begin(),
                                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
        if (isPng) name.resize(name.size() - pngEnding.size());
    }
    return name;
}

std::string CuriologBrowsePresentation::collectionIconStem(std::string_view speciesId) {
    return std::string(speciesId) + "-collection-icon";
}

std::vector<CuriologBrowseSection> CuriologBrowsePresentation::sections(
    const std::vector<GlimmetSpeciesListing>& catalog, const std::vector<GlimmetSpeciesCategory>& categories,
    bool showUnpublished) {
    const auto groups = GlimmetSpeciesCatalog::groupedByCategory(
        showUnpublished ? catalog : GlimmetPublicationPolicy::customerVisibleListings(catalog), categories);

    std::vector<CuriologBrowseSection> result;
    result.reserve(groups.size());
    for (const auto& group : groups) {
        CuriologBrowseSection section{group.category, {}};
        section.rows.reserve(group.species.size());
        for (const auto& listing : group.species) {
            section.rows.push_back({listing, CuriologDisplayArt::stem(listing.id)});
        }
        result.push_back(std::move(section));
    }
    return result;
}

}  // namespace glimmets

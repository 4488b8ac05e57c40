#pragma once

#include "CuriologCatalog.h"

#include "Catalog/GlimmetSpeciesListing.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace glimmets {

// One interaction of a species, named by its partner.
struct CuriologDetailInteractionRow {
    std::string peerSpeciesId;
    std::string peerDisplayName;
    std::string summary;
    CuriologInteractionStatus status = CuriologInteractionStatus::implemented;

    // "<peer>|<summary>|<status raw value>": two edges of one pair differ in their summaries.
    std::string id() const;

    bool operator==(const CuriologDetailInteractionRow&) const = default;
};

// One recommended companion and the reason to bring it.
struct CuriologRecommendationRow {
    std::string speciesId;
    std::string displayName;
    std::string reason;

    const std::string& id() const { return speciesId; }

    bool operator==(const CuriologRecommendationRow&) const = default;
};

// The rows and fixed texts of a species' encyclopedia detail. Fixed English, not localized. Listings
// are looked up by exact id; when `catalog` repeats an id, its first listing counts.
namespace CuriologDetailPresentation {

inline constexpr std::string_view previewInPlaygroundButtonTitle = "Preview";
inline constexpr std::string_view previewInPlaygroundAccessibilityHint =
    "Opens a preview of this Glimmet in the playground";
// Recommendation rows a detail shows.
inline constexpr int maxRecommendationCount = 4;

// "Implemented" or "Planned".
std::string_view statusBadge(CuriologInteractionStatus status);
// "Implemented interaction" or "Planned interaction".
std::string_view statusAccessibilityLabel(CuriologInteractionStatus status);

// One row per edge of `edges` that touches the species and whose peer has a listing, in edge order
// and without a limit; edges of other species are skipped.
std::vector<CuriologDetailInteractionRow> interactionRows(std::string_view speciesId,
                                                          const std::vector<CuriologInteractionEdge>& edges,
                                                          const std::vector<GlimmetSpeciesListing>& catalog);
// The same over the species' edges in the encyclopedia.
std::vector<CuriologDetailInteractionRow> interactionRows(std::string_view speciesId,
                                                          const std::vector<GlimmetSpeciesListing>& catalog);

// At most `limit` rows (none for a limit of 0 or less) from the recommended ids of `recommendations`,
// whatever their anchors, in order: never the species itself, each id once with the reason of its
// first recommendation, only ids with a listing.
std::vector<CuriologRecommendationRow> recommendationRows(std::string_view speciesId,
                                                          const std::vector<CuriologRecommendation>& recommendations,
                                                          const std::vector<GlimmetSpeciesListing>& catalog, int limit);
// The same over the recommendations anchored at the species in the encyclopedia.
std::vector<CuriologRecommendationRow> recommendationRows(std::string_view speciesId,
                                                          const std::vector<GlimmetSpeciesListing>& catalog, int limit);

// True exactly when the playground can show the species (exact match).
bool showsTryInPlayground(std::string_view speciesId, const std::unordered_set<std::string>& playgroundSpeciesIds);

}  // namespace CuriologDetailPresentation

}  // namespace glimmets

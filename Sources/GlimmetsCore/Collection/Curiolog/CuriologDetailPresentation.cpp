/*
 * Turns encyclopedia data into what a species' detail screen shows: partner interaction rows,
 * recommended companion rows, status texts and whether the playground preview is offered. Both row
 * builders index the catalogue by id, then walk their input in order and drop entries whose
 * species has no listing. The overloads without an explicit list fetch the species' own entries
 * from CuriologCatalog and pass them to the explicit versions, so all filtering happens in one
 * place.
 */
#include "CuriologDetailPresentation.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace glimmets {

// Joins peer, summary and status raw value with '|'; for example, peer "hopper", summary "bounce"
// and a planned status give "hopper|bounce|planned".
std::string CuriologDetailInteractionRow::id() const {
    std::string value = peerSpeciesId;
    value += '|';
    value += summary;
    value += '|';
    value += toString(status);
    return value;
}

namespace CuriologDetailPresentation {

namespace {

using ListingIndex = std::unordered_map<std::string_view, const GlimmetSpeciesListing*>;

// The first listing of each id.
ListingIndex indexById(const std::vector<GlimmetSpeciesListing>& catalog) {
    // Keys are views into the listings' own ids, so the index is valid only while `catalog` lives;
    // both callers use it only within the call. emplace leaves an existing key alone, which is why
    // the first listing wins.
    ListingIndex index;
    index.reserve(catalog.size());
    for (const auto& listing : catalog) index.emplace(listing.id, &listing);
    return index;
}

const GlimmetSpeciesListing* find(const ListingIndex& index, std::string_view id) {
    const auto found = index.find(id);
    return found == index.end() ? nullptr : found->second;
}

// Rows are reserved up front for at most this many.
constexpr int reservedRecommendationRows = 8;

}  // namespace

std::string_view statusBadge(CuriologInteractionStatus status) {
    switch (status) {
        case CuriologInteractionStatus::implemented: return "Implemented";
        case CuriologInteractionStatus::planned: return "Planned";
    }
    return {};
}

std::string_view statusAccessibilityLabel(CuriologInteractionStatus status) {
    switch (status) {
        case CuriologInteractionStatus::implemented: return "Implemented interaction";
        case CuriologInteractionStatus::planned: return "Planned interaction";
    }
    return {};
}

std::vector<CuriologDetailInteractionRow> interactionRows(std::string_view speciesId,
                                                          const std::vector<CuriologInteractionEdge>& edges,
                                                          const std::vector<GlimmetSpeciesListing>& catalog) {
    const ListingIndex index = indexById(catalog);
    std::vector<CuriologDetailInteractionRow> rows;
    for (const auto& edge : edges) {
        // Points into `edges`. An edge from the species to itself takes the first branch and names
        // the species as its own peer.
        const std::string* peer = nullptr;
        if (edge.fromSpeciesId == speciesId) {
            peer = &edge.toSpeciesId;
        } else if (edge.toSpeciesId == speciesId) {
            peer = &edge.fromSpeciesId;
        } else {
            continue;
        }
        const GlimmetSpeciesListing* listing = find(index, *peer);
        // An edge whose partner has no listing is dropped, rather than shown with a blank name.
        if (!listing) continue;
        rows.push_back({*peer, listing->displayName, edge.summary, edge.status});
    }
    return rows;
}

std::vector<CuriologDetailInteractionRow> interactionRows(std::string_view speciesId,
                                                          const std::vector<GlimmetSpeciesListing>& catalog) {
    return interactionRows(
        speciesId, CuriologCatalog::interactionsInvolving(speciesId, CuriologCatalog::allInteractions()), catalog);
}

std::vector<CuriologRecommendationRow> recommendationRows(std::string_view speciesId,
                                                          const std::vector<CuriologRecommendation>& recommendations,
                                                          const std::vector<GlimmetSpeciesListing>& catalog,
                                                          int limit) {
    std::vector<CuriologRecommendationRow> rows;
    // A limit of nothing gives nothing, rather than the first row found.
    if (limit <= 0) return rows;
    // The reservation is capped: limit 4 reserves 4, while limit 100 reserves only 8.
    rows.reserve(static_cast<std::size_t>(std::min(limit, reservedRecommendationRows)));

    const ListingIndex index = indexById(catalog);
    // Ids are marked seen before the listing lookup, so a repeat of an id never adds a row, and
    // the reason from the id's first occurrence stands.
    std::unordered_set<std::string_view> seen;
    for (const auto& recommendation : recommendations) {
        for (const auto& id : recommendation.recommendedSpeciesIds) {
            if (id == speciesId) continue;
            if (!seen.insert(id).second) continue;
            const GlimmetSpeciesListing* listing = find(index, id);
            if (!listing) continue;
            rows.push_back({id, listing->displayName, recommendation.reason});
            // Returns as soon as the limit is reached: with limit 2 and the lists {self, x, y}
            // then {x, z}, the rows are x and y, both with the first list's reason.
            if (static_cast<int>(rows.size()) >= limit) return rows;
        }
    }
    return rows;
}

std::vector<CuriologRecommendationRow> recommendationRows(std::string_view speciesId,
                                                          const std::vector<GlimmetSpeciesListing>& catalog,
                                                          int limit) {
    return recommendationRows(
        speciesId, CuriologCatalog::recommendations(speciesId, CuriologCatalog::allRecommendations()), catalog, limit);
}

bool showsTryInPlayground(std::string_view speciesId, const std::unordered_set<std::string>& playgroundSpeciesIds) {
    // The set holds std::string keys, so the view is copied into a string for the lookup.
    return playgroundSpeciesIds.contains(std::string(speciesId));
}

}  // namespace CuriologDetailPresentation

}  // namespace glimmets

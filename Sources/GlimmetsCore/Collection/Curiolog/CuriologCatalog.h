#pragma once

#include "CuriologInteractionEdge.h"

#include "Catalog/GlimmetSpeciesListing.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace glimmets {

// The encyclopedia entry of one species. Texts are fixed English, not localized.
struct CuriologEntry {
    std::string speciesId;
    std::string behaviorSummary;
    std::vector<std::string> funFacts;
    // Lower-case hyphenated words in authored order.
    std::vector<std::string> tags;

    bool operator==(const CuriologEntry&) const = default;
};

// Companions worth putting on screen with an anchor species, and why.
struct CuriologRecommendation {
    std::string anchorSpeciesId;
    // In display order.
    std::vector<std::string> recommendedSpeciesIds;
    std::string reason;

    bool operator==(const CuriologRecommendation&) const = default;
};

// The encyclopedia's authored tables and pure lookups over them. The tables are built once on first
// use (safe from several threads) and never change; every lookup takes the table it scans, so callers
// may pass lists of their own. Ids are compared exactly: no trimming, no case folding.
namespace CuriologCatalog {

// One entry per species, 160 in all.
const std::vector<CuriologEntry>& allEntries();
// The 43 interaction edges.
const std::vector<CuriologInteractionEdge>& allInteractions();
// The 33 recommendations, one per anchor.
const std::vector<CuriologRecommendation>& allRecommendations();
// Every entry's species except the Tuckit Pudgies.
const std::unordered_set<std::string>& seedSpeciesIds();

// The first entry for the species, or none.
std::optional<CuriologEntry> entry(std::string_view speciesId, const std::vector<CuriologEntry>& entries);
// The edges that start at the species, in list order.
std::vector<CuriologInteractionEdge> interactionsFrom(std::string_view speciesId,
                                                      const std::vector<CuriologInteractionEdge>& edges);
// The edges that start or end at the species, each once, in list order.
std::vector<CuriologInteractionEdge> interactionsInvolving(std::string_view speciesId,
                                                           const std::vector<CuriologInteractionEdge>& edges);
// The recommendations anchored at the species, in list order, their recommended ids without repeats.
std::vector<CuriologRecommendation> recommendations(std::string_view speciesId,
                                                    const std::vector<CuriologRecommendation>& rows);
// The strings in order, each only at its first occurrence.
std::vector<std::string> dedupePreservingOrder(const std::vector<std::string>& values);
// The ids the tables mention (entries, both ends of edges, anchors and recommended ids) that are
// neither a listing's id nor in the allowlist.
std::unordered_set<std::string> unknownSpeciesIds(const std::vector<CuriologEntry>& entries,
                                                  const std::vector<CuriologInteractionEdge>& edges,
                                                  const std::vector<CuriologRecommendation>& recommendations,
                                                  const std::vector<GlimmetSpeciesListing>& species,
                                                  const std::unordered_set<std::string>& allowlist);

}  // namespace CuriologCatalog

}  // namespace glimmets

#pragma once

#include "GlimmetCollectionLocale.h"
#include "GlimmetCollectionSection.h"
#include "GlimmetCollectionShelfFilter.h"

#include "Catalog/GlimmetContentPackReadiness.h"
#include "Catalog/GlimmetPackCatalog.h"
#include "Catalog/GlimmetSpeciesListing.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace glimmets {

// What one shelf build reads. The three catalogues are borrowed for the duration of the call
// (callers pass the full pack catalogue, species catalogue and categories).
struct GlimmetCollectionSectionsInput {
    // Shelves appear in this order.
    std::span<const GlimmetPackListing> packs;
    std::span<const GlimmetSpeciesListing> catalog;
    std::span<const GlimmetSpeciesCategory> categories;
    std::unordered_map<std::string, GlimmetContentPackInstallProgress> contentPackProgressBySpeciesId;
    // An entry overrides the availability test for that species.
    std::unordered_map<std::string, bool> contentReadyBySpeciesId;
    // Coming-soon species summonable and hidden ones on an Owner / WIP shelf.
    bool showUnpublished = false;
    // A local build: still-hidden guide companions get a shelf of their own.
    bool showLocalGuideCompanion = false;
    // The home shelves' picks in the order they show them (recents newest first).
    std::vector<std::string> onDesktopSpeciesIds;
    std::vector<std::string> favoriteSpeciesIds;
    std::vector<std::string> recentSpeciesIds;
    // Whether the art of a species can be used now. Asked at most once per species and build, and only
    // for available species that `contentReadyBySpeciesId` leaves out; without one they count as ready.
    std::function<bool(std::string_view speciesId)> isSpawnContentReady;
    GlimmetCollectionLocale locale;
};

// The collection's shelves: built from the catalogues, the content-pack state and the user's picks,
// then narrowed, sorted and searched for display. Pure and total; nothing here keeps state.
namespace GlimmetCollectionPresentation {

// Home shelves ("on-desktop", "favorites", "recent"; each only with rows), then one shelf per shown
// pack in pack order, one per category for the other visible species, then "owner-wip" (with
// `showUnpublished`) or "local-guide" (on a local build), each only when it has rows.
std::vector<GlimmetCollectionSection> sections(const GlimmetCollectionSectionsInput& input);

// The rows the filter keeps, shelves left without rows dropped; `all` changes nothing.
std::vector<GlimmetCollectionSection> narrowedSections(const std::vector<GlimmetCollectionSection>& sections,
                                                       GlimmetCollectionShelfFilter filter,
                                                       const std::unordered_set<std::string>& favoriteSpeciesIds);

// Rows reordered inside every shelf but the home shelves, which keep the order of the user's picks.
// Every order is stable. `recentSpeciesIds` is newest first; an id listed twice ranks by its first place.
std::vector<GlimmetCollectionSection> sortedSections(const std::vector<GlimmetCollectionSection>& sections,
                                                     GlimmetCollectionShelfSort sort,
                                                     const std::vector<std::string>& recentSpeciesIds,
                                                     const std::unordered_set<std::string>& favoriteSpeciesIds,
                                                     const GlimmetCollectionLocale& locale = {});

// The trimmed query matched against shelf titles and subtitles (a match keeps the whole shelf), then
// against row names and summaries. A blank query changes nothing.
std::vector<GlimmetCollectionSection> filteredSections(const std::vector<GlimmetCollectionSection>& sections,
                                                       std::string_view query,
                                                       const GlimmetCollectionLocale& locale = {});

}  // namespace GlimmetCollectionPresentation

}  // namespace glimmets

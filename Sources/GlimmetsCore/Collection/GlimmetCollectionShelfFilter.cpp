/*
 * Converts the collection's filter and sort choices to their raw string identifiers, parses those
 * strings back, and builds the localized menu title for each choice. Parsing passes the menu-order
 * allCases arrays and the raw text to enumFromRawValue, so a case added to an enum also needs a
 * place in its array to be parsed. Each title is a key, an English default and a translator
 * comment.
 */
#include "GlimmetCollectionShelfFilter.h"

#include "Catalog/EnumRawValue.h"

namespace glimmets {

std::string_view toString(GlimmetCollectionShelfFilter filter) {
    switch (filter) {
        case GlimmetCollectionShelfFilter::all: return "all";
        case GlimmetCollectionShelfFilter::accessible: return "accessible";
        case GlimmetCollectionShelfFilter::locked: return "locked";
        case GlimmetCollectionShelfFilter::favorites: return "favorites";
    }
    // Reached only for a value outside the named cases, such as one cast from an unlisted integer;
    // the result is an empty view.
    return {};
}

// Returns none when the text matches no filter case; matching is left to enumFromRawValue over
// GlimmetCollectionShelfFilters::allCases.
std::optional<GlimmetCollectionShelfFilter> glimmetCollectionShelfFilterFromString(std::string_view raw) {
    return enumFromRawValue(GlimmetCollectionShelfFilters::allCases, raw);
}

std::string_view toString(GlimmetCollectionShelfSort sort) {
    switch (sort) {
        case GlimmetCollectionShelfSort::catalog: return "catalog";
        case GlimmetCollectionShelfSort::name: return "name";
        case GlimmetCollectionShelfSort::recent: return "recent";
        case GlimmetCollectionShelfSort::favoritesFirst: return "favoritesFirst";
    }
    return {};
}

std::optional<GlimmetCollectionShelfSort> glimmetCollectionShelfSortFromString(std::string_view raw) {
    return enumFromRawValue(GlimmetCollectionShelfSorts::allCases, raw);
}

// The key follows "collection.filter.<raw value>", while the English default can differ from the
// raw value, as with accessible shown as Playable.
GlimmetLocalizedText menuTitle(GlimmetCollectionShelfFilter filter) {
    switch (filter) {
        case GlimmetCollectionShelfFilter::all:
            return {"collection.filter.all", "All", "Collection filter that shows every shelf row."};
        // This entry and the locked one carry an empty translator comment.
        case GlimmetCollectionShelfFilter::accessible: return {"collection.filter.accessible", "Playable", ""};
        case GlimmetCollectionShelfFilter::locked: return {"collection.filter.locked", "Needs Attention", ""};
        case GlimmetCollectionShelfFilter::favorites:
            return {"collection.filter.favorites", "Favorites", "Collection filter for starred Glimmets."};
    }
    // Out-of-range values get a default-constructed text.
    return {};
}

// Sort titles use keys of the form "collection.sort.<raw value>"; catalog is shown to the user as
// Default.
GlimmetLocalizedText menuTitle(GlimmetCollectionShelfSort sort) {
    switch (sort) {
        case GlimmetCollectionShelfSort::catalog:
            return {"collection.sort.catalog", "Default", "Collection sort that keeps the operational shelf order."};
        case GlimmetCollectionShelfSort::name:
            return {"collection.sort.name", "Name", "Collection sort by Glimmet display name."};
        case GlimmetCollectionShelfSort::recent:
            return {"collection.sort.recent", "Recent",
                    "Collection sort that puts recently spawned Glimmets first inside each section."};
        case GlimmetCollectionShelfSort::favoritesFirst:
            return {"collection.sort.favoritesFirst", "Favorites first",
                    "Collection sort that puts starred Glimmets first inside each section."};
    }
    // Out-of-range values get a default-constructed text.
    return {};
}

}  // namespace glimmets

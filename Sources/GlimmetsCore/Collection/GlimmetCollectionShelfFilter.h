#pragma once

#include "GlimmetCollectionLocale.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

// Which rows the collection's filter menu keeps. The raw values are the stable identifiers.
enum class GlimmetCollectionShelfFilter : std::uint8_t {
    all,         // every row
    accessible,  // rows that can be summoned now
    locked,      // rows whose content pack is installing or must be retried
    favorites,   // rows of favourite species
};

// How the sort menu orders the rows inside each shelf other than the home shelves.
enum class GlimmetCollectionShelfSort : std::uint8_t {
    catalog,         // shelf order
    name,            // by display name
    recent,          // recently summoned first
    favoritesFirst,  // favourites first
};

namespace GlimmetCollectionShelfFilters {
// In menu order.
inline constexpr std::array<GlimmetCollectionShelfFilter, 4> allCases{
    GlimmetCollectionShelfFilter::all, GlimmetCollectionShelfFilter::accessible, GlimmetCollectionShelfFilter::locked,
    GlimmetCollectionShelfFilter::favorites};
}  // namespace GlimmetCollectionShelfFilters

namespace GlimmetCollectionShelfSorts {
// In menu order.
inline constexpr std::array<GlimmetCollectionShelfSort, 4> allCases{
    GlimmetCollectionShelfSort::catalog, GlimmetCollectionShelfSort::name, GlimmetCollectionShelfSort::recent,
    GlimmetCollectionShelfSort::favoritesFirst};
}  // namespace GlimmetCollectionShelfSorts

std::string_view toString(GlimmetCollectionShelfFilter filter);
std::optional<GlimmetCollectionShelfFilter> glimmetCollectionShelfFilterFromString(std::string_view raw);
std::string_view toString(GlimmetCollectionShelfSort sort);
std::optional<GlimmetCollectionShelfSort> glimmetCollectionShelfSortFromString(std::string_view raw);

// The menu item titles.
GlimmetLocalizedText menuTitle(GlimmetCollectionShelfFilter filter);
GlimmetLocalizedText menuTitle(GlimmetCollectionShelfSort sort);

}  // namespace glimmets

#pragma once

#include "Catalog/GlimmetPackIdentities.h"

#include <array>
#include <string_view>

namespace glimmets {

// The menu titles and rules of peanut butter, jelly and the one creature they make together; their ids
// and names are the catalogue's.
namespace PeanutButterJellyIdentity {
inline constexpr std::string_view catalogCategoryID = "reactive-toy";
inline constexpr std::string_view combinationInteractionID = "peanut-butter-jelly-combine";
inline constexpr std::string_view combineContextMenuTitle = "Combine";
inline constexpr std::string_view separateContextMenuTitle = "Separate";
inline constexpr bool combinationRequiresExplicitUserRequest = true;
inline constexpr bool combinationMaySummonMissingPartner = true;
inline constexpr std::array<std::string_view, 2> standaloneSpeciesIDs = {peanutButterSpeciesID, jellySpeciesID};

constexpr bool isCombinedFormID(std::string_view speciesId) { return speciesId == combinedFormID; }

constexpr bool isStandaloneSpeciesID(std::string_view speciesId) {
    for (std::string_view id : standaloneSpeciesIDs) {
        if (id == speciesId) return true;
    }
    return false;
}
}  // namespace PeanutButterJellyIdentity

}  // namespace glimmets

#pragma once

#include <array>
#include <string_view>

namespace glimmets {

// Species ids of peanut butter, jelly and the one creature they make together.
namespace PeanutButterJellyIdentity {
inline constexpr std::string_view peanutButterSpeciesID = "peanut-butter";
inline constexpr std::string_view jellySpeciesID = "jelly";
inline constexpr std::string_view combinedFormID = "peanut-butter-jelly-combo";
inline constexpr std::array<std::string_view, 2> standaloneSpeciesIDs = {peanutButterSpeciesID, jellySpeciesID};

constexpr bool isStandalone(std::string_view speciesId) {
    for (std::string_view id : standaloneSpeciesIDs) {
        if (id == speciesId) return true;
    }
    return false;
}
}  // namespace PeanutButterJellyIdentity

}  // namespace glimmets

#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace glimmets {

// Which art stands on an encyclopedia tile: a dedicated idle image for some species, the collection
// icon for every other. The tables are built once (safe from several threads) and never change.
namespace CuriologDisplayArt {

// Resource folder of the idle tile images.
inline constexpr std::string_view subdirectory = "dex-idle";

// The species' idle tile stem, or the id followed by "-collection-icon". Matched exactly, untrimmed.
std::string stem(std::string_view speciesId);
// Every idle tile stem once, sorted ascending by character order.
std::vector<std::string> allIdleTileStems();
// The species whose collection icon needs a fallback.
const std::unordered_set<std::string>& collectionIconFallbackSpeciesIds();

}  // namespace CuriologDisplayArt

}  // namespace glimmets

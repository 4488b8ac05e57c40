#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Marmalade the cat and the species ids it carried in earlier versions.
namespace PetsMarmaladeIdentity {

inline constexpr std::string_view speciesID = "pets-marmalade";

// Older ids, in the order a saved position is looked for under them.
const std::vector<std::string>& legacySpeciesIDs();
bool isLegacySpeciesId(std::string_view id);
// A legacy id becomes `speciesID`; every other id is returned unchanged.
std::string canonicalizeSpeciesId(std::string_view id);

}  // namespace PetsMarmaladeIdentity

}  // namespace glimmets

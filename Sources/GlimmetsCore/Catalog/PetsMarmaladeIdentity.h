#pragma once

#include <set>
#include <string>
#include <string_view>

namespace glimmets {

// Marmalade the cat of the "pets" pack. Not the pressed-glass sticker whose species id is "marmalade".
namespace PetsMarmaladeIdentity {

inline constexpr const char* speciesID = "pets-marmalade";
// The prefix of every art name.
inline constexpr const char* resourceStem = "pets-marmalade";
inline constexpr const char* packID = "pets";
inline constexpr const char* packDisplayName = "Pets";
inline constexpr const char* displayName = "Marmalade";

// Ids an earlier release used for Marmalade the cat; they now name "pets-marmalade".
const std::set<std::string, std::less<>>& legacySpeciesIDs();

// "pets-marmalade" for a legacy id, else the id unchanged.
std::string canonicalizeSpeciesId(std::string_view id);

}  // namespace PetsMarmaladeIdentity

}  // namespace glimmets

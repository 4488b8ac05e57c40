#pragma once

#include <string_view>

namespace glimmets {

// Ids and names of the creatures that exist only while their maker has them out (the joined sandwich,
// the booster's rocket and spring), and of their makers. The catalogue fixes them; the species'
// identity headers add their own wording to the same namespaces.

namespace BoosterIdentity {
inline constexpr std::string_view categoryID = "booster";
inline constexpr std::string_view categoryDisplayName = "Rirarez";
inline constexpr std::string_view speciesID = "booster";
inline constexpr std::string_view displayName = "Rirarez";
inline constexpr std::string_view rocketSpeciesID = "booster-rocket";
inline constexpr std::string_view rocketDisplayName = "Rirarez's Rocket";
inline constexpr std::string_view springSpeciesID = "booster-spring";
inline constexpr std::string_view springDisplayName = "Rirarez Spring";
}  // namespace BoosterIdentity

namespace PeanutButterJellyIdentity {
inline constexpr std::string_view peanutButterSpeciesID = "peanut-butter";
inline constexpr std::string_view jellySpeciesID = "jelly";
// A temporary species: it exists only while the two are joined.
inline constexpr std::string_view combinedFormID = "peanut-butter-jelly-combo";
inline constexpr std::string_view combinedFormDisplayName = "Peanut Butter & Jelly";
inline constexpr std::string_view peanutButterDisplayName = "Peanut Butter";
inline constexpr std::string_view jellyDisplayName = "Jelly";
}  // namespace PeanutButterJellyIdentity

}  // namespace glimmets

#pragma once

#include <string_view>

namespace glimmets {

// Rirarez's names, and those of the rocket ship and the spring toy he calls up.
namespace BoosterIdentity {
inline constexpr std::string_view categoryID = "booster";
inline constexpr std::string_view categoryDisplayName = "Rirarez";
inline constexpr std::string_view speciesID = "booster";
inline constexpr std::string_view displayName = "Rirarez";
inline constexpr std::string_view rocketSpeciesID = "booster-rocket";
inline constexpr std::string_view rocketDisplayName = "Rirarez's Rocket";
inline constexpr std::string_view springSpeciesID = "booster-spring";
inline constexpr std::string_view springDisplayName = "Rirarez Spring";
inline constexpr std::string_view spawnRocketMenuTitle = "Spawn rocket ship";
inline constexpr std::string_view rocketFlightMenuTitle = "Rocket flight";
inline constexpr std::string_view deploySpringMenuTitle = "Deploy spring toy";
inline constexpr std::string_view exitRocketMenuTitle = "Exit ship";
}  // namespace BoosterIdentity

}  // namespace glimmets

#pragma once

#include <string_view>

namespace glimmets {

// Species ids of the two rides Rirarez calls up.
namespace BoosterIdentity {
inline constexpr std::string_view rocketSpeciesID = "booster-rocket";
inline constexpr std::string_view springSpeciesID = "booster-spring";
inline constexpr std::string_view displayName = "Rirarez";
inline constexpr std::string_view springDisplayName = "Rirarez Spring";
}  // namespace BoosterIdentity

}  // namespace glimmets

#pragma once

#include <string_view>

namespace glimmets {

// Species ids of the two rides Rirarez calls up.
namespace BoosterIdentity {
inline constexpr std::string_view rocketSpeciesID = "booster-rocket";
inline constexpr std::string_view springSpeciesID = "booster-spring";
}  // namespace BoosterIdentity

}  // namespace glimmets

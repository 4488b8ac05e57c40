#pragma once

#include "Catalog/GlimmetPackIdentities.h"

#include <string_view>

namespace glimmets {

// Rirarez's menu wording; his ids and names, and those of the rocket ship and the spring toy he calls
// up, are the catalogue's.
namespace BoosterIdentity {
inline constexpr std::string_view spawnRocketMenuTitle = "Spawn rocket ship";
inline constexpr std::string_view rocketFlightMenuTitle = "Rocket flight";
inline constexpr std::string_view deploySpringMenuTitle = "Deploy spring toy";
inline constexpr std::string_view exitRocketMenuTitle = "Exit ship";
}  // namespace BoosterIdentity

}  // namespace glimmets

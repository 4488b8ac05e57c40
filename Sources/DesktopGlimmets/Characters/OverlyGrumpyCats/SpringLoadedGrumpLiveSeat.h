#pragma once

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpSeat.h"

#include <string_view>

namespace glimmets {

// The seat the application draws and hit-tests a spring-mounted grump with: the saved seat of its species,
// else Grumbleton's built-in seat for "grumbleton" and the authored seat for every other id.
namespace SpringLoadedGrumpLiveSeat {
SpringLoadedGrumpSeat seat(std::string_view speciesID);
}  // namespace SpringLoadedGrumpLiveSeat

}  // namespace glimmets

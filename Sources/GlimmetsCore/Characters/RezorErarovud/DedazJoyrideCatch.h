#pragma once

#include "Characters/RezorErarovud/VehicleRideClaims.h"
#include "Foundation/DesktopGeometry.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace glimmets {

// Who rides Dedaz, where its bed is, and which truck takes a dropped passenger.
namespace DedazJoyrideCatch {

using DedazCandidate = VehicleRideCandidate;

// The margin of the panel that never counts as bed, and the wheels' share of its height.
inline constexpr double bedInset = 2;
inline constexpr double wheelHeightFraction = 0.2;
// The share of the width, from the back, that is bed; the front share is the cab on the side it faces.
inline constexpr double bedFraction = 0.72;
inline constexpr double cabFraction = 0.28;

// Only Viraze rides the truck.
bool isEligiblePassengerSpecies(std::string_view speciesId);
bool isDedazVehicleSpecies(std::string_view speciesId);

// Whether a passenger centred at the point sits in the bed of a truck with that panel frame and facing
// (desktop space, y up): inside the frame inset by 2 points (left and bottom edges inclusive, right
// and top exclusive), above the lowest fifth, and not in the front 28 % on the side it faces.
bool containsPassengerCenter(DesktopPoint point, const DesktopRect& dedazPanelFrame, double facing);

// The winning truck's key (claimed first, then nearer, then the smaller key); none for no candidates.
inline std::optional<std::string> pickWinningDedaz(std::span<const DedazCandidate> candidates) {
    return VehicleRideWinner::pick(candidates);
}

}  // namespace DedazJoyrideCatch

}  // namespace glimmets

#pragma once

#include "Characters/RezorErarovud/VehicleRideClaims.h"
#include "Foundation/DesktopGeometry.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace glimmets {

// Who may ride the Raridoz Ova, where its cockpit is, and which kart takes a dropped passenger.
namespace RaridozOvaCatch {

using CarCandidate = VehicleRideCandidate;

// The margin of the panel that never counts as cockpit, and the wheels' share of its height.
inline constexpr double cockpitInset = 4;
inline constexpr double wheelHeightFraction = 0.2;
// The cockpit's horizontal window as fractions of the width from the panel's left edge, for a kart
// facing right and the same window mirrored for one facing left.
inline constexpr double cockpitMinFractionFacingRight = 0.15;
inline constexpr double cockpitMaxFractionFacingRight = 0.7;
inline constexpr double cockpitMinFractionFacingLeft = 0.3;
inline constexpr double cockpitMaxFractionFacingLeft = 0.85;

// Only Vuzi rides the kart.
bool isEligiblePassengerSpecies(std::string_view speciesId);
bool isRaridozOvaVehicleSpecies(std::string_view speciesId);

// Whether a passenger centred at the point sits in the cockpit of a kart with that panel frame and
// facing (desktop space, y up): inside the frame inset by 4 points (left and bottom edges inclusive,
// right and top exclusive), above the lowest fifth, and within the cockpit's window (bounds inclusive).
bool containsPassengerCenter(DesktopPoint point, const DesktopRect& carPanelFrame, double facing);

// The winning kart's key (claimed first, then nearer, then the smaller key); none for no candidates.
inline std::optional<std::string> pickWinningCar(std::span<const CarCandidate> candidates) {
    return VehicleRideWinner::pick(candidates);
}

}  // namespace RaridozOvaCatch

}  // namespace glimmets

#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>

namespace glimmets {

// What every penguin edge-exit joyride (Vuzi's soapbox, Dedaz's truck, Zeviriz's plane) shares: the
// sides a passenger leaves by, the phases of a ride, its pauses, the offer of an automatic ride and
// the screen-edge geometry (desktop space, y up). Pure.
namespace EdgeExitJoyrideRules {

enum class Side : std::uint8_t { left, right };
enum class Phase : std::uint8_t { inactive, passengerDeparting, awaitingEntrance, crossing, settling };

inline constexpr double passengerDepartTimeout = 1.8;
inline constexpr double entrancePause = 2.0;
inline constexpr double settlePause = 0.55;
inline constexpr double rideWatchdog = 12;

// The offer chance of an automatic ride, and the least time since the last ride before one, seconds.
inline constexpr double attemptChance = 0.3;
inline constexpr double cooldown = 30;

// roll < chance, a positive chance, and at least `cooldown` since the last ride.
bool shouldAttempt(double roll, double cooldownElapsed, double chance = attemptChance,
                   double cooldown = EdgeExitJoyrideRules::cooldown);

// +1 toward the right side, -1 toward the left.
double passengerExitFacing(Side side);
// The frame lies wholly beyond the side.
bool isFullyPastEdge(const DesktopRect& frame, Side side, const DesktopRect& playfield);
// Where a returning passenger's panel starts: `inset` inside the side it left by.
double passengerReturnOriginX(Side side, const DesktopRect& playfield, double passengerWidth, double inset);
// The side with the smaller gap (a panel past a side has a gap of 0 there); a tie goes left.
Side nearestSide(double panelMinX, double panelWidth, const DesktopRect& playfield);
// The frame touches the side, within epsilon.
bool isFlushAgainstEdge(const DesktopRect& frame, Side side, const DesktopRect& playfield, double epsilon);

}  // namespace EdgeExitJoyrideRules

}  // namespace glimmets

#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>

namespace glimmets {

// The rules of Dedaz's edge-exit joyride, in which Viraze leaves by a screen side and the truck
// fetches him across the screen: sides, phases, timing and edge geometry (desktop space, y up). Pure.
namespace DedazJoyrideEdgeExit {

// The screen side a passenger leaves by.
enum class Side : std::uint8_t { left, right };
enum class Phase : std::uint8_t { inactive, passengerDeparting, awaitingEntrance, crossing, settling };

// Chance that an automatic edge exit starts when Viraze walks into a side.
inline constexpr double attemptChance = 0.3;
// Least time since the last ride before an automatic attempt, seconds.
inline constexpr double cooldown = 30;
inline constexpr double passengerDepartTimeout = 1.8;
inline constexpr double entrancePause = 2.0;
inline constexpr double settlePause = 0.55;
inline constexpr double rideWatchdog = 12;

// roll < chance, a positive chance, and at least `cooldown` since the last ride.
bool shouldAttempt(double roll, double cooldownElapsed, double chance = attemptChance, double cooldown = DedazJoyrideEdgeExit::cooldown);
// The truck enters from the side the passenger left and drives across: -1 for right, +1 for left.
double dedazTravelFacing(Side passengerExitSide);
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

}  // namespace DedazJoyrideEdgeExit

}  // namespace glimmets

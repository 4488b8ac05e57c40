#pragma once

#include "Characters/RezorErarovud/VuziSoapboxJoyrideEdgeExit.h"

namespace glimmets {

// The rules of Dedaz's edge-exit joyride, in which Viraze leaves by a screen side and the truck
// fetches him across the screen: sides, phases, timing and edge geometry (desktop space, y up). Pure.
namespace DedazJoyrideEdgeExit {

// The screen side a passenger leaves by, and the phases: those of every edge-exit joyride.
using Side = VuziSoapboxJoyrideEdgeExit::Side;
using Phase = VuziSoapboxJoyrideEdgeExit::Phase;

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

// The side geometry of every edge-exit joyride.
using VuziSoapboxJoyrideEdgeExit::isFlushAgainstEdge;
using VuziSoapboxJoyrideEdgeExit::isFullyPastEdge;
using VuziSoapboxJoyrideEdgeExit::nearestSide;
using VuziSoapboxJoyrideEdgeExit::passengerExitFacing;
using VuziSoapboxJoyrideEdgeExit::passengerReturnOriginX;

}  // namespace DedazJoyrideEdgeExit

}  // namespace glimmets

#pragma once

#include "Characters/RezorErarovud/VuziSoapboxJoyrideEdgeExit.h"

namespace glimmets {

// The rules of Zeviriz's plane joyride: its timing, the offer of an automatic ride, and the sides,
// phases and screen-edge geometry it shares with the soapbox joyride (desktop space, y up). Pure.
namespace ZevirizPlaneJoyrideEdgeExit {

using Side = VuziSoapboxJoyrideEdgeExit::Side;
using Phase = VuziSoapboxJoyrideEdgeExit::Phase;

// The offer chance of an automatic ride.
inline constexpr double attemptChance = 0.3;
// From the end of one completed ride to the next automatic one.
inline constexpr double cooldown = 30;
inline constexpr double passengerDepartTimeout = 1.8;
inline constexpr double entrancePause = 2;
inline constexpr double settlePause = 0.55;
inline constexpr double rideWatchdog = 12;

using VuziSoapboxJoyrideEdgeExit::isFlushAgainstEdge;
using VuziSoapboxJoyrideEdgeExit::isFullyPastEdge;
using VuziSoapboxJoyrideEdgeExit::nearestSide;
using VuziSoapboxJoyrideEdgeExit::passengerExitFacing;
using VuziSoapboxJoyrideEdgeExit::passengerReturnOriginX;

// The roll is below a positive chance and the cooldown has passed.
bool shouldAttempt(double roll, double cooldownElapsed, double chance, double cooldown);

}  // namespace ZevirizPlaneJoyrideEdgeExit

}  // namespace glimmets

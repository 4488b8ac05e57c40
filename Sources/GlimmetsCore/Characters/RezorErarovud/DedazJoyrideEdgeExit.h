#pragma once

#include "Characters/RezorErarovud/EdgeExitJoyrideRules.h"

namespace glimmets {

// The rules of Dedaz's edge-exit joyride, in which Viraze leaves by a screen side and the truck
// fetches him across the screen: those of every edge-exit joyride (an automatic one starts when Viraze
// walks into a side), and the truck's direction. Pure.
namespace DedazJoyrideEdgeExit {

using namespace EdgeExitJoyrideRules;

// The truck enters from the side the passenger left and drives across: -1 for right, +1 for left.
inline double dedazTravelFacing(Side passengerExitSide) { return passengerExitSide == Side::right ? -1.0 : 1.0; }

}  // namespace DedazJoyrideEdgeExit

}  // namespace glimmets

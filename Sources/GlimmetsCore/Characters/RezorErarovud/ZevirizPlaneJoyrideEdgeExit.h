#pragma once

#include "Characters/RezorErarovud/EdgeExitJoyrideRules.h"

namespace glimmets {

// The rules of Zeviriz's plane joyride: the timing, the offer of an automatic ride, and the sides,
// phases and screen-edge geometry of every edge-exit joyride (desktop space, y up). Pure.
namespace ZevirizPlaneJoyrideEdgeExit {

using namespace EdgeExitJoyrideRules;

}  // namespace ZevirizPlaneJoyrideEdgeExit

}  // namespace glimmets

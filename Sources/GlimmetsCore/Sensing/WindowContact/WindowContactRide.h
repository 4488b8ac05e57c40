#pragma once

#include "Sensing/WindowContact/WindowContactBody.h"
#include "Sensing/WindowContact/WindowContactEdge.h"
#include "Sensing/WindowContact/WindowContactResolution.h"
#include "Sensing/WindowContact/WindowContactTolerance.h"
#include "Sensing/WindowContact/WindowSupportState.h"

namespace glimmets {

// Carries a supported body along with its window.
namespace WindowContactRide {

// For a riding profile: the body keeps its anchor on the edge and its feet on it, however far the edge
// moved within the trusted delta. For any other profile: a keep test that does not move the body sideways.
// `support` is the stored state (not re-anchored); `topEdge` the supporting window's top edge now.
WindowContactResolution follow(const WindowContactBody& body, const WindowSupportState& support,
                               const WindowContactEdge& topEdge, const WindowContactTolerance& tolerance);

}  // namespace WindowContactRide

}  // namespace glimmets

#pragma once

#include "Sensing/WindowContact/WindowContactBody.h"
#include "Sensing/WindowContact/WindowContactEdge.h"
#include "Sensing/WindowContact/WindowContactResolution.h"
#include "Sensing/WindowContact/WindowContactTolerance.h"

#include <vector>

namespace glimmets {

// Lets the moving edges of windows shove a body out of their way.
namespace WindowContactPush {

// One push contact per edge that moves outward into the body, putting the body just outside that edge;
// ordered by rank, window number and side (top, bottom, left, right), at most 32 edges measured. Every push
// is measured against the body as given; the caller adds them.
std::vector<ResolvedWindowContact> separations(const WindowContactBody& body,
                                               const std::vector<WindowContactEdge>& edges,
                                               const WindowContactTolerance& tolerance);

}  // namespace WindowContactPush

}  // namespace glimmets

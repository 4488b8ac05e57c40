#pragma once

#include "Sensing/WindowContact/WindowContactBody.h"
#include "Sensing/WindowContact/WindowContactEdge.h"
#include "Sensing/WindowContact/WindowContactResolution.h"
#include "Sensing/WindowContact/WindowContactTolerance.h"
#include "Sensing/WindowContact/WindowSupportState.h"

#include <optional>
#include <vector>

namespace glimmets {

// Whether a body stands on a window's top edge: acquiring support, keeping it, and why it ended.
namespace WindowContactSupport {

// Without `existing`, acquires the nearest qualifying top edge if any; with it, keeps or loses that
// support. Looks at no more than the first 32 top edges by rank, window number and session.
WindowContactResolution resolve(const WindowContactBody& body, const std::vector<WindowContactEdge>& edges,
                                const std::optional<WindowSupportState>& existing,
                                const WindowContactTolerance& tolerance);

}  // namespace WindowContactSupport

}  // namespace glimmets

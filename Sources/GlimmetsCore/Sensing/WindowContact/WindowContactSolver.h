#pragma once

#include "Sensing/WindowContact/WindowContactBody.h"
#include "Sensing/WindowContact/WindowContactEdge.h"
#include "Sensing/WindowContact/WindowContactResolution.h"
#include "Sensing/WindowContact/WindowContactTolerance.h"
#include "Sensing/WindowContact/WindowSupportState.h"

#include <optional>
#include <vector>

namespace glimmets {

struct WindowContactSolveResult {
    WindowContactResolution resolution;
    int candidateCount = 0;    // edges kept after ordering and cutting, at most 32
    int resolutionPasses = 0;  // 1 for support, 1 more for a ride, 1 per applied push; at most 4

    bool operator==(const WindowContactSolveResult&) const = default;
};

// One body, one observation: support, then a ride of the supporting window, then the pushes of moving
// edges, within a bounded number of edges and passes.
namespace WindowContactSolver {

WindowContactSolveResult solve(const WindowContactBody& body, const std::vector<WindowContactEdge>& edges,
                               const std::optional<WindowSupportState>& existing,
                               const WindowContactTolerance& tolerance);

}  // namespace WindowContactSolver

}  // namespace glimmets

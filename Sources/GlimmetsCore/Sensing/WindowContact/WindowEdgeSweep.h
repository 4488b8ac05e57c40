#pragma once

#include "Sensing/WindowContact/WindowContactBody.h"
#include "Sensing/WindowContact/WindowContactEdge.h"
#include "Sensing/WindowContact/WindowContactTolerance.h"

#include <optional>
#include <vector>

namespace glimmets {

// A moving edge that swept into a body during one step.
struct WindowSweepHit {
    WindowContactEdge edge;
    double entryDistance = 0;  // at least 0: how far the edge travelled before it reached the body

    bool operator==(const WindowSweepHit&) const = default;
};

// Which moving edge reached a body first.
namespace WindowEdgeSweep {

// A hit when the eligible, continuous, moving edge crossed the body's near side travelling up the normal
// axis, or its far side travelling down it, within the trusted delta and over the body's span.
std::optional<WindowSweepHit> hit(const WindowContactBody& body, const WindowContactEdge& edge,
                                  const WindowContactTolerance& tolerance);

// The hit with the shortest entry distance, then the lowest rank, then the lowest window number; equal
// hits keep the order of `edges`.
std::optional<WindowSweepHit> earliest(const WindowContactBody& body, const std::vector<WindowContactEdge>& edges,
                                       const WindowContactTolerance& tolerance);

}  // namespace WindowEdgeSweep

}  // namespace glimmets

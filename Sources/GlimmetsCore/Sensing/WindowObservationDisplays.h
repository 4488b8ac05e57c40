#pragma once

#include "Sensing/WindowObservationSample.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace glimmets {

// Displays of window observation. Pure.
namespace WindowObservationDisplays {

// A screen frame in desktop space turned into the window list's convention (origin at the primary
// screen's top-left, y down): y' = primaryMaxY - y - height. The same formula converts back.
WindowObservationBounds quartzFrame(double appKitX, double appKitY, double width, double height, double primaryMaxY);

// The display holding the largest part of `bounds` (all in one convention): the earlier of equal parts;
// none when no display overlaps by a positive area. A shared edge is no overlap.
std::optional<std::size_t> indexContaining(const WindowObservationBounds& bounds,
                                           const std::vector<WindowObservationBounds>& displays);

}  // namespace WindowObservationDisplays

}  // namespace glimmets

#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "Foundation/DesktopGeometry.h"

namespace glimmets::GlimmetInteractionGeometry {

double centerDistance(const DesktopRect& from, const DesktopRect& to);

// The first rectangle with the smallest centre distance, skipping any farther than the maximum
// (a negative or NaN maximum counts as 0) and any whose distance is NaN.
std::optional<std::size_t> nearestIndex(const DesktopRect& to, std::span<const DesktopRect> among,
                                        std::optional<double> maximumDistance = std::nullopt);

}  // namespace glimmets::GlimmetInteractionGeometry

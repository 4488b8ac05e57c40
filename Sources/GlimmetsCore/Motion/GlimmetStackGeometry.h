#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

// The rider's minX minus the support's minX when the rider was anchored.
struct GlimmetStackAnchor {
    double horizontalOffset = 0;

    bool operator==(const GlimmetStackAnchor&) const = default;
};

// A rider stands on a support when it is not below the support's centre, its bottom lies within
// the vertical gap of the support's top, and it overlaps the support horizontally by at least the
// ratio of its own width. A negative or NaN gap counts as 0; the ratio is bounded to [0, 1].
namespace GlimmetStackGeometry {

std::optional<GlimmetStackAnchor> anchor(const DesktopRect& rider, const DesktopRect& support,
                                         double maximumVerticalGap, double minimumHorizontalOverlapRatio);
// The passing support with the largest horizontal overlap; ties keep the earlier index.
std::optional<std::size_t> supportIndex(const DesktopRect& rider, std::span<const DesktopRect> supports,
                                        double maximumVerticalGap, double minimumHorizontalOverlapRatio);
// On the support's top edge at the anchored offset.
DesktopPoint restingOrigin(DesktopSize riderSize, const DesktopRect& support, GlimmetStackAnchor anchor);

}  // namespace GlimmetStackGeometry

}  // namespace glimmets

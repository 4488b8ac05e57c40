#pragma once

#include "BobbleheadGeometry.h"
#include "BobbleheadRig.h"

#include <optional>

namespace glimmets {

namespace BobbleheadHitTesting {

// What a press at a view point lands on: the head (tested in its swung frame), the skirt (in its own
// frame about the pivot, when a region is given), the body (untransformed), or nothing, in that
// order. Regions include their minimum edges and leave their maximum edges out.
BobbleheadHitTarget target(DesktopPoint at, const DesktopRect& in, const BobbleheadGeometryDefinition& geometry,
                           const BobbleheadPose& pose, const std::optional<BobbleheadNormalizedRect>& skirtHitRegion,
                           std::optional<DesktopPoint> skirtPivot, const BobbleheadPose& skirtPose);

}  // namespace BobbleheadHitTesting

}  // namespace glimmets

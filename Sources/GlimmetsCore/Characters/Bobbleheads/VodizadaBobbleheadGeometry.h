#pragma once

#include "BobbleheadGeometry.h"

namespace glimmets {

// The one design canvas of every bobblehead: 236 × 228 points (y up), with the figure art in a
// 120 × 168 content box, padded on both sides and with room above for the head's travel.
namespace VodizadaBobbleheadGeometry {

inline constexpr DesktopSize designSize{236, 228};
inline constexpr DesktopSize contentSize{120, 168};
inline constexpr double sidePad = 58;
inline constexpr double soleClearance = 2.75;  // the content box sits this far below the canvas
inline constexpr double topTravelPad = 60;
inline constexpr double headBackOverhang = 44;

// The content box in a rectangle of the canvas's proportions.
DesktopRect contentRect(const DesktopRect& in);
// Content-box fractions to canvas fractions.
BobbleheadNormalizedRect remap(const BobbleheadNormalizedRect& content);
BobbleheadNormalizedPoint remap(BobbleheadNormalizedPoint content);
// The geometry every bobblehead uses, built once.
const BobbleheadGeometryDefinition& definition();

}  // namespace VodizadaBobbleheadGeometry

}  // namespace glimmets

#pragma once

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

// Where a new guide bone is put beside Zuvudo.
namespace ZuvudoBoneSpawnPlacement {
// Keeps the bone this far inside the visible frame's sides and top.
inline constexpr double edgeMargin = 4;

// The bone's floor origin: sideGap right of Zuvudo when that stays inside the right margin, else
// sideGap left of her when that stays inside the left margin, else centred under her and kept inside
// the margins (the right one wins on a frame narrower than the bone). Vertically at Zuvudo's feet,
// never below the visible frame's bottom nor so high that the bone crosses its top margin.
DesktopPoint floorOrigin(const DesktopRect& zuvudoFrame, DesktopSize boneSize, const DesktopRect& visibleFrame,
                         double sideGap);
}  // namespace ZuvudoBoneSpawnPlacement

}  // namespace glimmets

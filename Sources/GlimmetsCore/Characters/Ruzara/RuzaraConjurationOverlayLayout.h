#pragma once

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

// Where a conjuration's object and effects go in Ruzara's view (origin bottom left, y up): while a
// conjuration runs the body keeps the left part and the object stands in a gutter on the right.
namespace RuzaraConjurationOverlayLayout {

inline constexpr double gutterWidthFraction = 0.22;
inline constexpr double minimumGutterWidth = 36;

// min(0.4 W, max(0.22 W, 0.28 H, 36)): on a narrow panel the 0.4 W cap wins over the minimum.
double gutterWidth(const DesktopRect& bounds);
// The bounds themselves with no conjuration; else the part left of the gutter, at least 1 wide.
DesktopRect bodyBounds(const DesktopRect& bounds, bool conjurationActive);
// On the floor, 3 points in from the right edge, never left of the bounds.
DesktopRect objectRect(const DesktopRect& bounds);
DesktopRect objectEffectRect(const DesktopRect& bounds);
DesktopRect groundPortalRect(const DesktopRect& bounds);

}  // namespace RuzaraConjurationOverlayLayout

}  // namespace glimmets

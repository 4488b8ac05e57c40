#pragma once

#include "Foundation/DesktopGeometry.h"

#include <optional>

namespace glimmets {

// Where the Dock (on this desktop: the panel strip) stands on a screen.
enum class MacDockOrientation { bottom, left, right, hidden };

// How far the visible frame stands in from the full frame on each side; never negative.
struct MacDockScreenInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    bool operator==(const MacDockScreenInsets&) const = default;
};

// Infers the Dock's edge and strip from a screen's full and visible frames alone. Pure.
namespace MacDockScreenGeometry {

// The smallest inset that counts as a Dock strip.
inline constexpr double defaultMinimumInset = 4;

MacDockScreenInsets insets(const DesktopRect& frame, const DesktopRect& visibleFrame);
// The side with the largest inset (ties: bottom, then left, then right) when it reaches the minimum;
// the top inset (the menu bar) takes no part.
MacDockOrientation orientation(const DesktopRect& frame, const DesktopRect& visibleFrame,
                               double minimumInset = defaultMinimumInset);
// The inset on the side `orientation` returns for the same arguments; 0 when hidden.
double stripInset(const DesktopRect& frame, const DesktopRect& visibleFrame,
                  double minimumInset = defaultMinimumInset);

}  // namespace MacDockScreenGeometry

// Estimates the island of tiles of a bottom Dock when its own window cannot be found.
namespace MacDockIslandEstimate {

inline constexpr double defaultGap = 10;     // space added per tile
inline constexpr double defaultEndPad = 28;  // room added at each end

// Centred on the screen, standing on its bottom edge, as tall as the strip and at most 95 % of the
// screen's width; none when the inputs cannot describe a Dock.
std::optional<DesktopRect> bottomIsland(const DesktopRect& screenFrame, double stripHeight, int tileCount,
                                        double tileSize, double gap = defaultGap, double endPad = defaultEndPad);

}  // namespace MacDockIslandEstimate

}  // namespace glimmets

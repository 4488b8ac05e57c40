#pragma once

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

// Margins in the units of a view's preferred size.
struct GlimmetEdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    bool operator==(const GlimmetEdgeInsets&) const = default;
};

// The sizing and contact rules that groups of creature views share.
namespace GlimmetViewRules {

// The body rectangle most creatures use for contacts: 17 % off the top, 22 % off each side, nothing
// off the feet; all zero unless both sides are positive. It follows the current pose's size.
GlimmetEdgeInsets defaultContactFrameInsets(DesktopSize preferredSize);

// Views that manage their own user scale restore from their design size times that scale, whatever
// their pose.
DesktopSize userResizableRestorationSize(DesktopSize designSize, double userDisplayScale);
inline constexpr DesktopSize userResizableDesignSize{104, 80};

// Uniform pixel-scale overrides that grow at a large pixel-scale setting (1.5 or more): 1.35 for the
// large-pixel characters, 35/26 for the vehicles; 1 otherwise.
double largePixelScaleOverride(double pixelScaleSetting);
double vehiclePixelScaleOverride(double pixelScaleSetting);
inline constexpr double largePixelScaleThreshold = 1.5;

}  // namespace GlimmetViewRules

}  // namespace glimmets

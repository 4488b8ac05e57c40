/*
 * Holds the shared sizing rules for creature views: contact insets as fractions of the pose size,
 * a restored size scaled from the design size, and two step overrides keyed to the pixel-scale
 * threshold.
 */
#include "Hosting/GlimmetViewRules.h"

namespace glimmets::GlimmetViewRules {

GlimmetEdgeInsets defaultContactFrameInsets(DesktopSize preferredSize) {
    const double w = preferredSize.width;
    const double h = preferredSize.height;
    // Written as a negation so that a NaN side also gives all-zero insets.
    if (!(w > 0 && h > 0)) return {};
    // Example: a 100 by 80 pose gives a top of 13.6 and sides of 22.
    return {.top = 0.17 * h, .left = 0.22 * w, .bottom = 0, .right = 0.22 * w};
}

DesktopSize userResizableRestorationSize(DesktopSize designSize, double userDisplayScale) {
    return {designSize.width * userDisplayScale, designSize.height * userDisplayScale};
}

double largePixelScaleOverride(double pixelScaleSetting) {
    return pixelScaleSetting >= largePixelScaleThreshold ? 1.35 : 1.0;
}

double vehiclePixelScaleOverride(double pixelScaleSetting) {
    return pixelScaleSetting >= largePixelScaleThreshold ? 35.0 / 26.0 : 1.0;
}

}  // namespace glimmets::GlimmetViewRules

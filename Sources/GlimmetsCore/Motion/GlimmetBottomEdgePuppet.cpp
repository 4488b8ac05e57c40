/*
 * Computes where the bottom-edge puppet is drawn inside its padded panel, and how far the panel
 * sinks below the visible frame.
 */
#include "GlimmetBottomEdgePuppet.h"

#include <cmath>

#include "MotionMath.h"

namespace glimmets::GlimmetBottomEdgePuppetPresentation {

namespace {
// A NaN fails the comparison and also gives 1.
double atLeastOne(double value) { return value > 1 ? value : 1; }
}  // namespace

DesktopRect characterDrawRect(const DesktopRect& bounds, double swayOffsetX, double bobOffsetY) {
    return DesktopRect{bounds.minX() + motionPadX + motion::finiteOrZero(swayOffsetX),
                       bounds.minY() + motionPadY + motion::finiteOrZero(bobOffsetY),
                       atLeastOne(bounds.width - 2 * motionPadX), atLeastOne(bounds.height - 2 * motionPadY)};
}

double dockHiddenHeight(double panelHeight, double hiddenFraction) {
    // A panel of 180 points (168 + 2 × 6) gives scale 1; a fraction of 0.4 then hides 0.4 × 168 +
    // 6 = 73.2. A non-finite or non-positive height gives scale 0 and a hidden height of 0.
    const double scale = std::isfinite(panelHeight) && panelHeight > 0 ? panelHeight / paddedSize.height : 0;
    double f = hiddenFraction > 0.15 ? hiddenFraction : 0.15;
    if (f > 0.65) f = 0.65;
    return f * characterSize.height * scale + motionPadY * scale;
}

double dockOriginY(double visibleMinY, double panelHeight, double hiddenFraction) {
    return visibleMinY - dockHiddenHeight(panelHeight, hiddenFraction);
}

}  // namespace glimmets::GlimmetBottomEdgePuppetPresentation

/*
 * Turns a frame rate into a frame duration and picks the flyby's onscreen size from the pixel
 * scale.
 */
#include "VuziSoapboxJoyrideEdgeExit.h"

#include <cmath>

namespace glimmets::VuziSoapboxJoyrideEdgeExit {

std::optional<double> frameDuration(double framesPerSecond) {
    // Zero, negative, NaN and infinite rates give none.
    if (!std::isfinite(framesPerSecond) || !(framesPerSecond > 0)) return std::nullopt;
    return 1.0 / framesPerSecond;
}

DesktopSize flybyOnscreenSize(double settingsScale) {
    // At scale 1.5, 156×96 grows to 210 × about 129.2.
    if (settingsScale >= 1.5) {
        return {flybyDesignSize.width * largeFlybyFactor, flybyDesignSize.height * largeFlybyFactor};
    }
    return flybyDesignSize;
}

}  // namespace glimmets::VuziSoapboxJoyrideEdgeExit

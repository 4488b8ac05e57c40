#include "VuziSoapboxJoyrideEdgeExit.h"

#include <algorithm>
#include <cmath>

namespace glimmets::VuziSoapboxJoyrideEdgeExit {

double passengerExitFacing(Side side) { return side == Side::right ? 1.0 : -1.0; }

std::optional<double> frameDuration(double framesPerSecond) {
    if (!std::isfinite(framesPerSecond) || !(framesPerSecond > 0)) return std::nullopt;
    return 1.0 / framesPerSecond;
}

DesktopSize flybyOnscreenSize(double settingsScale) {
    if (settingsScale >= 1.5) {
        return {flybyDesignSize.width * largeFlybyFactor, flybyDesignSize.height * largeFlybyFactor};
    }
    return flybyDesignSize;
}

bool isFullyPastEdge(const DesktopRect& frame, Side side, const DesktopRect& playfield) {
    if (side == Side::left) return frame.maxX() <= playfield.minX();
    return frame.minX() >= playfield.maxX();
}

double passengerReturnOriginX(Side side, const DesktopRect& playfield, double passengerWidth, double inset) {
    if (side == Side::right) return playfield.maxX() - passengerWidth - inset;
    return playfield.minX() + inset;
}

Side nearestSide(double panelMinX, double panelWidth, const DesktopRect& playfield) {
    const double leftGap = std::max(panelMinX - playfield.minX(), 0.0);
    const double rightGap = std::max(playfield.maxX() - (panelMinX + panelWidth), 0.0);
    return leftGap <= rightGap ? Side::left : Side::right;
}

bool isFlushAgainstEdge(const DesktopRect& frame, Side side, const DesktopRect& playfield, double epsilon) {
    if (side == Side::right) return frame.maxX() >= playfield.maxX() - epsilon;
    return frame.minX() <= playfield.minX() + epsilon;
}

}  // namespace glimmets::VuziSoapboxJoyrideEdgeExit

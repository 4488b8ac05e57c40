/*
 * Stateless checks shared by the joyrides: whether to offer a ride, and where a frame stands
 * against the playfield's left and right sides. Comparisons are inclusive, so touching a side
 * counts as past it or flush with it.
 */
#include "EdgeExitJoyrideRules.h"

#include <algorithm>

namespace glimmets::EdgeExitJoyrideRules {

bool shouldAttempt(double roll, double cooldownElapsed, double chance, double cooldown) {
    // A roll of 0.2 with chance 0.3, 31 s elapsed and a 30 s cooldown attempts a ride. With a
    // chance of 0, even a negative roll is refused.
    return roll < chance && chance > 0 && cooldownElapsed >= cooldown;
}

double passengerExitFacing(Side side) { return side == Side::right ? 1.0 : -1.0; }

bool isFullyPastEdge(const DesktopRect& frame, Side side, const DesktopRect& playfield) {
    if (side == Side::left) return frame.maxX() <= playfield.minX();
    return frame.minX() >= playfield.maxX();
}

double passengerReturnOriginX(Side side, const DesktopRect& playfield, double passengerWidth, double inset) {
    // On the right, the panel's right edge ends up `inset` points inside maxX.
    if (side == Side::right) return playfield.maxX() - passengerWidth - inset;
    return playfield.minX() + inset;
}

Side nearestSide(double panelMinX, double panelWidth, const DesktopRect& playfield) {
    // For a playfield 0…1000 and a panel at x 900 of width 150, leftGap is 900 and rightGap is
    // max(-50, 0) = 0, so the result is right.
    const double leftGap = std::max(panelMinX - playfield.minX(), 0.0);
    const double rightGap = std::max(playfield.maxX() - (panelMinX + panelWidth), 0.0);
    return leftGap <= rightGap ? Side::left : Side::right;
}

bool isFlushAgainstEdge(const DesktopRect& frame, Side side, const DesktopRect& playfield, double epsilon) {
    if (side == Side::right) return frame.maxX() >= playfield.maxX() - epsilon;
    return frame.minX() <= playfield.minX() + epsilon;
}

}  // namespace glimmets::EdgeExitJoyrideRules

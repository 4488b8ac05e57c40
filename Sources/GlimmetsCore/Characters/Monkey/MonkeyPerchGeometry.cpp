/*
 * Stateless geometry in desktop points with y up. It picks the perch corner from the Monkey's
 * feet, and places the feet at the floor or the perch under a corner. It turns a feet position
 * into a panel origin, with the feet at the bottom centre, and keeps an origin inside the
 * playfield. A second group places the banana overlay inside the Monkey's bounds and mirrors its
 * hit area to match the facing.
 */
#include "Characters/Monkey/MonkeyPerchGeometry.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace MonkeyPerchGeometry {

MonkeyPerchCorner selectCorner(double monkeyFeetX, const DesktopRect& playfield, MonkeyPerchCorner tieBreaker) {
    const double middle = playfield.midX();
    // Within one point of the middle the tie-breaker decides. With midX 500, feet at 500.8 tie,
    // while feet at 502 pick topRight.
    if (std::abs(monkeyFeetX - middle) <= 1) return tieBreaker;
    return monkeyFeetX > middle ? MonkeyPerchCorner::topRight : MonkeyPerchCorner::topLeft;
}

double edgeFeetX(MonkeyPerchCorner corner, const MonkeyPerchLayout& layout) {
    const double half = layout.panelSize.width / 2;
    // The panel's centre sits half a panel in from the inset edge. With minX 0, inset 10 and width
    // 60, the feet are at x 40.
    if (corner == MonkeyPerchCorner::topLeft) return layout.playfield.minX() + layout.edgeInset + half;
    return layout.playfield.maxX() - layout.edgeInset - half;
}

double floorFeetY(const DesktopRect& playfield) { return playfield.minY(); }

// With y up, maxY is the top, so the perch sits topInset below it.
double perchFeetY(const MonkeyPerchLayout& layout) { return layout.playfield.maxY() - layout.topInset; }

DesktopPoint feetPosition(MonkeyPerchCorner corner, const MonkeyPerchLayout& layout, bool atFloor) {
    return {edgeFeetX(corner, layout), atFloor ? floorFeetY(layout.playfield) : perchFeetY(layout)};
}

DesktopPoint panelOrigin(DesktopPoint feetPosition, DesktopSize panelSize) {
    return {feetPosition.x - panelSize.width / 2, feetPosition.y};
}

DesktopPoint panelOrigin(MonkeyPerchCorner corner, const MonkeyPerchLayout& layout, bool atFloor) {
    return panelOrigin(feetPosition(corner, layout, atFloor), layout.panelSize);
}

DesktopPoint clampedPanelOrigin(DesktopPoint origin, DesktopSize panelSize, const DesktopRect& playfield) {
    // Keeps the whole panel inside. When the panel is wider or taller than the playfield, the
    // upper bound wins in that axis.
    const double x = std::min(std::max(origin.x, playfield.minX()), playfield.maxX() - panelSize.width);
    const double y = std::min(std::max(origin.y, playfield.minY()), playfield.maxY() - panelSize.height);
    return {x, y};
}

}  // namespace MonkeyPerchGeometry

namespace MonkeyBananaOverlayLayout {

DesktopRect drawRect(const DesktopRect& bounds) {
    const double w = bounds.width;
    const double h = bounds.height;
    // Fixed fractions of the bounds. With bounds at 0,0 of size 100 by 200, the result is x 60, y
    // 32, size 24 by 56.
    return {bounds.midX() + 0.1 * w, bounds.minY() + 0.16 * h, 0.24 * w, 0.28 * h};
}

DesktopRect hitRect(const DesktopRect& bounds, double facing, double slop) {
    DesktopRect r = drawRect(bounds);
    // Mirrors across the bounds' centre for a left-facing Monkey. In the example above, 0 + 100 -
    // 84 moves x to 16.
    if (facing < 0) r.x = bounds.minX() + bounds.maxX() - r.maxX();
    r = {r.x - slop, r.y - slop, r.width + 2 * slop, r.height + 2 * slop};
    const double minX = std::max(r.minX(), bounds.minX());
    const double minY = std::max(r.minY(), bounds.minY());
    const double maxX = std::min(r.maxX(), bounds.maxX());
    const double maxY = std::min(r.maxY(), bounds.maxY());
    // A slop rect that misses the bounds entirely becomes the default, empty rect.
    if (!(maxX >= minX && maxY >= minY)) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

bool containsBananaHit(DesktopPoint point, const DesktopRect& bounds, double facing, double slop) {
    const DesktopRect r = hitRect(bounds, facing, slop);
    // An empty hit rect never hits, and its edges count as inside.
    return r.width > 0 && r.height > 0 && point.x >= r.minX() && point.x <= r.maxX() && point.y >= r.minY() &&
           point.y <= r.maxY();
}

}  // namespace MonkeyBananaOverlayLayout

}  // namespace glimmets

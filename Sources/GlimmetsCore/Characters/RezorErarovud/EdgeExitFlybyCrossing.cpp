/*
 * Sizes and places a vehicle panel at one side of the playfield, then moves it a fixed step per
 * timer fire until it is past the far side by the finish margin. `begin` fills every field that
 * `advance`, `isFinished` and `duration` later read. Size and speed use the larger scale when the
 * pixel scale is at or above the threshold. The lead decides how much of the panel is already
 * visible at entry.
 */
#include "EdgeExitFlybyCrossing.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// The comparison is inclusive, so a scale of exactly 1.5 already counts as large.
bool isLarge(double pixelScale) { return pixelScale >= 1.5; }

}  // namespace

DesktopSize EdgeExitFlybyCrossing::onscreenSize(const Parameters& p, double pixelScale) {
    if (!isLarge(pixelScale)) return p.designSize;
    return {p.designSize.width * largeFactor, p.designSize.height * largeFactor};
}

double EdgeExitFlybyCrossing::onscreenSpeed(const Parameters& p, double pixelScale) {
    return isLarge(pixelScale) ? p.speed * largeFactor : p.speed;
}

double EdgeExitFlybyCrossing::lead(const Parameters& p, double onscreenWidth) {
    // A width of 100 gives a lead of 28, since 0.28 × 100 beats a minimumLead of 24. A width of 50
    // gives 14, so the minimum of 24 wins.
    return p.leadsIn ? std::max(0.28 * onscreenWidth, p.minimumLead) : 0;
}

EdgeExitFlybyCrossing EdgeExitFlybyCrossing::begin(const Parameters& p, bool fromLeft, const DesktopRect& playfield,
                                                   double floorY, double pixelScale) {
    EdgeExitFlybyCrossing c;
    c.size = onscreenSize(p, pixelScale);
    c.speed = onscreenSpeed(p, pixelScale);
    c.facing = fromLeft ? 1 : -1;
    c.playfield = playfield;
    c.finishMargin = p.finishMargin;
    const double onScreen = lead(p, c.size.width);
    // From the left, the panel's right edge sits `onScreen` points inside minX. From the right,
    // its left edge sits `onScreen` points inside maxX. With no lead, the panel starts just
    // touching the outside of the side.
    c.origin.x = fromLeft ? playfield.minX() - c.size.width + onScreen : playfield.maxX() - onScreen;
    // In y-up space, subtracting the height and the gap from maxY puts the panel's top that gap
    // below the playfield's top.
    c.origin.y = p.gapBelowTop ? playfield.maxY() - c.size.height - *p.gapBelowTop : floorY;
    return c;
}

bool EdgeExitFlybyCrossing::advance() {
    // For speed 120, the panel moves 2 points per fire to the right, or -2 to the left.
    origin.x += speed * facing / firesPerSecond;
    return isFinished();
}

bool EdgeExitFlybyCrossing::isFinished() const {
    // Moving left ends only once the right edge is strictly left of minX - finishMargin.
    if (facing < 0) return origin.x + size.width < playfield.minX() - finishMargin;
    return origin.x > playfield.maxX() + finishMargin;
}

double EdgeExitFlybyCrossing::duration() const {
    // A zero, negative or NaN speed returns 0 instead of dividing by it.
    if (!(speed > 0)) return 0;
    // This is the remaining distance from the current origin. For a playfield 0…1000 with margin
    // 24, a right-moving origin.x of -100 and speed 124, the distance is 1124, so the duration is
    // about 9.06 s.
    const double distance = facing < 0 ? origin.x + size.width - (playfield.minX() - finishMargin)
                                       : playfield.maxX() + finishMargin - origin.x;
    // A crossing already past its end yields 0, not a negative time.
    return std::max(distance, 0.0) / speed;
}

}  // namespace glimmets

/*
 * Fits Viraze's art into a rectangle at one uniform scale, finds the head top from the fitted
 * rectangle, and lays out the hat's crown, brim and band around the head's centre.
 */
#include "VirazeGlimmifierHat.h"

#include <algorithm>

namespace glimmets::VirazeGlimmifierHat {

DesktopRect spriteRect(DesktopSize s, const DesktopRect& r) {
    if (!(s.width > 0) || !(s.height > 0) || !(r.width > 0) || !(r.height > 0)) return r;
    // k is the smaller ratio, so the whole image fits. For example, a 100×200 image in a 100×100
    // rectangle gives k 0.5: a 50×100 sprite shifted 25 to the right.
    const double k = std::min(r.height / s.height, r.width / s.width);
    return {r.x + (r.width - s.width * k) / 2, r.y, s.width * k, s.height * k};
}

double headTop(const DesktopRect& spriteRect) { return spriteRect.y + headTopFraction * spriteRect.height; }

Parts parts(double x, double t) {
    return {.crown = {x - 8, t, 16, 11}, .brim = {x - 12, t - 3, 24, 4}, .band = {x - 8, t + 2, 16, 3}};
}

}  // namespace glimmets::VirazeGlimmifierHat

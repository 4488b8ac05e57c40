#pragma once

#include "Foundation/DesktopGeometry.h"

#include <array>

namespace glimmets {

// Where Viraze's art sits in a rectangle and the small top hat drawn on his head when no hat art
// exists. Rectangles are in y-up space (desktop space, or a view's bounds counted from the bottom);
// the glimmifier finds Viraze's head with the same rule. Pure.
namespace VirazeGlimmifierHat {

// The top of the head in the idle art, as a share of the art's height from its bottom (699 / 776).
inline constexpr double headTopFraction = 0.9007731958762887;

// The image fitted into `r`, centred horizontally and standing on its bottom; `r` itself when the
// image or `r` has a side that is not positive.
DesktopRect spriteRect(DesktopSize imageSize, const DesktopRect& r);
// The head top of art drawn into `spriteRect`.
double headTop(const DesktopRect& spriteRect);

// The hat's three parts around the head's centre line `centerX`, sitting on `headTop`.
struct Parts {
    DesktopRect crown;
    DesktopRect brim;
    DesktopRect band;

    bool operator==(const Parts&) const = default;
};
Parts parts(double centerX, double headTop);

// Fill colours, RGB from 0 to 1: the hat's plum felt and its pink band.
inline constexpr std::array<double, 3> feltColour{0.16, 0.10, 0.24};
inline constexpr std::array<double, 3> bandColour{0.93, 0.22, 0.72};

}  // namespace VirazeGlimmifierHat

}  // namespace glimmets

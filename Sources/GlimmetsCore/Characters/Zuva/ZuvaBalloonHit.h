#pragma once

#include "Foundation/DesktopGeometry.h"

#include <optional>

namespace glimmets {

// Which pixel of the balloon image lies under a point of the rectangle it is drawn into (y up;
// pixel rows counted from the image's top). Pure.
namespace ZuvaBalloonHit {

struct Pixel {
    int x = 0;
    int y = 0;

    bool operator==(const Pixel&) const = default;
};

// None for an empty rectangle or image, or a point outside the rectangle; edges clamp to the image.
std::optional<Pixel> pixel(DesktopPoint point, const DesktopRect& rect, DesktopSize imageSize);

}  // namespace ZuvaBalloonHit

}  // namespace glimmets

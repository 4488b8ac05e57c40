#pragma once

#include "Foundation/DesktopGeometry.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

// The bone panel's size: 24 × 18 points at pixel scale 1.
namespace ZuvudoBonePanel {
inline constexpr DesktopSize designSize{24, 18};
// The design size times the pixel scale, never smaller than the design size.
inline DesktopSize displaySize(double scale) {
    const double k = std::isfinite(scale) ? std::max(scale, 1.0) : 1.0;
    return {designSize.width * k, designSize.height * k};
}
}  // namespace ZuvudoBonePanel

}  // namespace glimmets

/*
 * Maps each prop kind to its image stem and scales a core rectangle into its panel frame about the
 * bottom centre.
 */
#include "Characters/Mopson/MopsonFloorProp.h"

#include <cmath>

namespace glimmets {

std::string_view MopsonFloorProp::imageStem(MopsonFloorPropKind kind) {
    return kind == MopsonFloorPropKind::wetFloorSign ? "mopson-prop-sign" : "mopson-prop-dust";
}

DesktopRect MopsonFloorProp::displayFrame(const DesktopRect& core, double scale) {
    const double s = std::isfinite(scale) && scale > 1 ? scale : 1;
    const double width = core.width * s;
    // The width grows about the middle: x 100, width 10, scale 2 gives x 95, width 20; y stays on
    // the floor.
    return {core.x + core.width / 2 - width / 2, core.y, width, core.height * s};
}

}  // namespace glimmets

#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

enum class MopsonFloorPropKind : std::uint8_t { dustBait, wetFloorSign, dustAssist };

// A small rectangle Mopson puts on the floor line; the window controller shows each in a panel of its own.
struct MopsonFloorProp {
    int id = 0;
    MopsonFloorPropKind kind = MopsonFloorPropKind::dustBait;
    DesktopRect frame;                     // screen points, bottom edge on the floor line
    std::optional<double> remainingLife;   // seconds; none while it lives until removed

    static std::string_view imageStem(MopsonFloorPropKind kind);
    // Only the dust-assist prop answers a click.
    static bool isClickable(MopsonFloorPropKind kind) { return kind == MopsonFloorPropKind::dustAssist; }
    // The panel rectangle at a pixel scale: scaled about the bottom centre; a scale of 1 or less (or
    // not finite) leaves the core rectangle as it is.
    static DesktopRect displayFrame(const DesktopRect& core, double scale);

    bool operator==(const MopsonFloorProp&) const = default;
};

}  // namespace glimmets

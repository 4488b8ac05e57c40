#pragma once

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

// The area where creatures may stand: normally a screen's visible frame (desktop points, y up).
struct PlayfieldBounds {
    DesktopRect rect;

    // Whether the playfield holds the whole rectangle (edges may touch).
    bool contains(const DesktopRect& other) const;

    bool operator==(const PlayfieldBounds&) const = default;
};

// Where a new creature starts on the floor of a playfield.
namespace GlimmetSpawnOrigin {

// Centred plus the offset, kept inside the playfield horizontally (a panel wider than the playfield goes
// to its left edge), lifted by `floorLift` above the playfield's bottom.
DesktopPoint defaultFloorOrigin(const DesktopRect& playfield, const DesktopSize& panelSize, double xOffset,
                                double floorLift);

}  // namespace GlimmetSpawnOrigin

}  // namespace glimmets

#pragma once

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

// A position inside a playfield as fractions of its width and height: 0 at the minimum edge, 1 at
// the maximum; values outside 0…1 lie outside the playfield.
struct PlayfieldNormalizedPoint {
    double x = 0;
    double y = 0;

    bool operator==(const PlayfieldNormalizedPoint&) const = default;
};

// The area where creatures may stand: normally a screen's visible frame (desktop points, y up). Every
// operation works on the standardised rectangle (a negative width or height turned around).
struct PlayfieldBounds {
    DesktopRect rect;

    // Whether the playfield holds the whole rectangle (edges may touch).
    bool contains(const DesktopRect& other) const;

    // A point as fractions; an axis without extent gives 0.5. Not clamped.
    PlayfieldNormalizedPoint normalize(const DesktopPoint& point) const;
    // The point at these fractions; an axis without extent gives its minimum.
    DesktopPoint reproject(const PlayfieldNormalizedPoint& fraction) const;
    // A point of another playfield carried into this one at the same fractions.
    DesktopPoint reproject(const DesktopPoint& point, const PlayfieldBounds& from) const;
    // The nearest point inside; the origin when the playfield has no area.
    DesktopPoint clampPoint(const DesktopPoint& point) const;
    // The origin of a rectangle of this size moved so that it stays inside, axis by axis; a
    // rectangle larger than the playfield goes to its minimum edge.
    DesktopPoint clampOrigin(const DesktopPoint& origin, const DesktopSize& size) const;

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

#pragma once

#include "BobbleheadRig.h"
#include "Foundation/DesktopGeometry.h"

#include <cstdint>

namespace glimmets {

// Fractions of a reference rectangle, measured from its bottom-left corner (y up).
struct BobbleheadNormalizedPoint {
    double x = 0;
    double y = 0;

    DesktopPoint point(const DesktopRect& in) const;
    bool operator==(const BobbleheadNormalizedPoint&) const = default;
};

struct BobbleheadNormalizedSize {
    double width = 0;
    double height = 0;

    DesktopSize size(const DesktopRect& in) const;
    bool operator==(const BobbleheadNormalizedSize&) const = default;
};

struct BobbleheadNormalizedRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    DesktopRect rect(const DesktopRect& in) const;
    // All four edges count as inside (unlike the hit tests, which leave the maximum edges out).
    bool contains(BobbleheadNormalizedPoint point) const;
    bool operator==(const BobbleheadNormalizedRect&) const = default;
};

enum class BobbleheadHitTarget : std::uint8_t { head, body, skirt, none };

// What a gesture on a hit target does: work the moving part, or move the whole toy.
enum class BobbleheadPointerRole : std::uint8_t { expression, carry };

// Places head, body, spring and hit regions on a toy's design canvas, as fractions of the canvas
// (the head's neck as fractions of the head's own rest rectangle). View points are coordinates in
// the rectangle the toy is drawn in; design units are points of designSize, the units of a pose.
struct BobbleheadGeometryDefinition {
    DesktopSize designSize;
    BobbleheadNormalizedPoint bodyNeckAnchor;
    BobbleheadNormalizedPoint headNeckAnchorInHead;
    BobbleheadNormalizedRect headVisualBounds;
    BobbleheadNormalizedRect headHitRegion;  // in the head's rest position
    BobbleheadNormalizedRect bodyHitRegion;
    BobbleheadNormalizedPoint springStart;
    BobbleheadNormalizedPoint springEndAtRest;
    BobbleheadNormalizedSize nominalHeadSize;
    BobbleheadNormalizedPoint maxHeadExcursion;  // fractions of the nominal head size
    double maxHeadRotationRadians = 0;

    // Design-to-view scales (x, y); 1 on an axis whose design dimension is not positive.
    DesktopPoint viewScale(const DesktopRect& in) const;
    // The head's pivot at rest, in view points.
    DesktopPoint restHeadNeck(const DesktopRect& in) const;
    // Travel limit per axis in the units of `in`; with the design canvas, the rig's travel limit.
    DesktopPoint maxHeadOffset(const DesktopRect& in) const;
    // The pose offset (design units) that puts the neck under a view point.
    DesktopPoint headTargetOffset(DesktopPoint localPoint, const DesktopRect& in) const;
    DesktopPoint designVelocity(DesktopPoint localVelocity, const DesktopRect& in) const;
    // Cardinal direction of a tap at a view point, relative to the swung head's centre.
    DesktopPoint headTapUnitDirection(DesktopPoint localPoint, const DesktopRect& in, const BobbleheadPose& pose) const;
    // Within the dead zone straight down; otherwise toward a touched side, or away from a touched top
    // or bottom (an exact diagonal counts as a side).
    static DesktopPoint cardinalPokeDirection(double dx, double dy, double deadZone);

    bool operator==(const BobbleheadGeometryDefinition&) const = default;
};

// Where a species' art sits on the shared spring: drops and shifts as fractions of the art box,
// scales with 1 as drawn.
struct BobbleheadSeat {
    double headSeatDropFraction = 0;
    double headLeftFraction = 0;
    double headPivotDropFraction = 0;   // the head's neck and the spring's upper end
    double springStartDropFraction = 0;  // the body's neck and the spring's lower end
    double springLeftFraction = 0;       // the spring's lower end and the head's neck
    double headScale = 1;                // about the seated rest neck
    double bodyScale = 1;                // about the seated spring start

    bool operator==(const BobbleheadSeat&) const = default;
};

// The opaque rows of an art image, as fractions of its height counted down from its top row:
// the first opaque row, and one past the last.
struct BobbleheadSheetSpan {
    double topFraction = 0;
    double bottomFraction = 1;

    bool operator==(const BobbleheadSheetSpan&) const = default;
};

}  // namespace glimmets

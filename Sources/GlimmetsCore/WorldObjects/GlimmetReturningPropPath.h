#pragma once

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

// The flight of a prop thrown past a target that comes back to its thrower: out from the launch point
// to a turning point beside the target, then back to the owner. Desktop points, y up.
struct GlimmetReturningPropPath {
    DesktopPoint launch;
    DesktopPoint nearMiss;      // the authored turning point, beside the target
    DesktopPoint targetCenter;
    double contactRadius = 0;   // 0 or less: the target has no contact disk
    DesktopPoint ownerReturn;

    // The turning point actually flown: the authored one pushed out of the contact disk (margin 1).
    DesktopPoint resolvedNearMiss() const;
    // Whether the leg from the launch point to the resolved turning point misses the contact disk.
    bool outboundClearsContact() const;

    bool operator==(const GlimmetReturningPropPath&) const = default;
};

struct GlimmetReturningPropPathConstraintResult {
    GlimmetReturningPropPath path;
    double arcAmplitude = 0;
    bool didShorten = false;
    bool didReduceArc = false;
    bool isFullyContained = false;

    bool operator==(const GlimmetReturningPropPathConstraintResult&) const = default;
};

// Pure geometry of the flight. Every t is clamped to [0, 1]; a t that is not a number counts as 0.
namespace GlimmetReturningPropGeometry {

// Samples per leg when a path is fitted into a playfield.
inline constexpr int constraintSampleCount = 32;
inline constexpr int maximumArcHalvings = 24;
inline constexpr int maximumShorteningSteps = 16;
inline constexpr int maximumPushOutTries = 8;

DesktopPoint lerp(DesktopPoint a, DesktopPoint b, double t);
double distance(DesktopPoint a, DesktopPoint b);
// A zero-length segment gives the distance to `a`.
double pointToSegmentDistance(DesktopPoint point, DesktopPoint a, DesktopPoint b);
// Unchanged when the rectangle has no positive width or height.
DesktopPoint clampPoint(DesktopPoint point, const DesktopRect& into);
// Inset on every side by the half extent (negative counts as 0); when less than 1 point remains on
// an axis, the 1 x 1 rectangle at the centre.
DesktopRect insetPlayfield(const DesktopRect& rect, double halfExtent);
// The straight point pushed sideways by amplitude * sin(pi t) along the leg's left normal, so a
// positive amplitude bows the leg to its left and the bow vanishes at both ends.
DesktopPoint arcedPoint(DesktopPoint a, DesktopPoint b, double t, double amplitude);
bool outboundClearsContact(DesktopPoint launch, DesktopPoint nearMiss, DesktopPoint targetCenter,
                           double contactRadius);
// The near-miss point moved out of the contact disk far enough that the leg from the launch point
// passes outside it; unchanged when it already does or there is no disk.
DesktopPoint resolvedNearMiss(DesktopPoint launch, DesktopPoint nearMiss, DesktopPoint targetCenter,
                              double contactRadius, double margin);
// Whether an arced leg, sampled at sampleCount evenly spaced points (at least its two ends), comes
// within the radius of the centre. Never for a radius of 0 or less.
bool arcEntersDisk(DesktopPoint from, DesktopPoint to, double amplitude, DesktopPoint center, double radius,
                   int sampleCount);
// Whether sampleCount points (at least 2) of both arced legs lie in the playfield; minimum edges are
// inside, maximum edges outside.
bool samplesContained(DesktopPoint launch, DesktopPoint nearMiss, DesktopPoint ownerReturn,
                      const DesktopRect& playfield, double arcAmplitude, int sampleCount);
// Fits the path and its arc into the playfield inset by the half extent: clamps the points, keeps the
// outbound leg off the contact disk, halves the arc, pulls the turning point in and as a last resort
// flies straight through the midpoint. Bounded: at most 25 arc tests, 17 shortening tests and 2
// final tests.
GlimmetReturningPropPathConstraintResult constrainPath(const GlimmetReturningPropPath& path,
                                                       const DesktopRect& playfield, double halfExtent,
                                                       double authoredArcAmplitude);

}  // namespace GlimmetReturningPropGeometry

}  // namespace glimmets

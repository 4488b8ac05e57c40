#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>

namespace glimmets {

// The ways a creature's frame meets one of its props, and where a floor prop is put ahead of it.
// Frames are in desktop space (y up, bottom is minY); a facing of 0 or more faces right (a NaN faces
// left). Reach and slop are in points.
namespace GlimmetWorldObjectEncounter {

// The share of the reach within which a prop lies under the creature, whichever way it faces.
inline constexpr double underCreatureShare = 0.35;
// A prop put ahead is mirrored when the kept spot is closer to the creature's centre than this many
// times the family's reach.
inline constexpr double mirrorReachFactor = 1.5;

// The centre-distance test: bottoms at most the slop apart and centres at most the reach apart; a
// prop within 0.35 × the reach of the creature's centre is met either way, one further out only on
// the side the creature faces.
bool centreDistance(const DesktopRect& creature, const DesktopRect& prop, double facing, double horizontalReach,
                    double verticalSlop);

// The facing-side gap test: bottoms at most the slop apart, the prop's centre on the faced side (or
// level with the creature's), and the gap from the creature's leading edge to the prop's near edge
// at most the reach (an overlap is a negative gap). A prop behind is never met, even overlapping.
bool facingSideGap(const DesktopRect& creature, const DesktopRect& prop, double facing, double horizontalReach,
                   double verticalSlop);

// The gap test: bottoms at most the slop apart and the gap between the frames' facing edges at most
// the reach; overlapping frames meet whichever way the creature faces, others only on the faced side.
bool edgeGap(const DesktopRect& creature, const DesktopRect& prop, double facing, double horizontalReach,
             double verticalSlop);

// The centre x of a floor prop `distance` ahead of the creature's centre toward its facing, kept
// `halfWidth` inside the area; when that spot is closer to the centre than `mirrorBelow`, the same
// distance on the other side (kept likewise). An area narrower than the prop centres it.
double aheadCentreX(const DesktopRect& area, double halfWidth, double creatureMidX, double facing, double distance,
                    double mirrorBelow);

enum class Test : std::uint8_t { centreDistance, facingSideGap, edgeGap };

}  // namespace GlimmetWorldObjectEncounter

// How near a creature must be to meet one of its props: a reach and a slop, each at least 0 (a NaN
// gives 0), under one of the tests above. A family's policy derives from it under its own name.
template <GlimmetWorldObjectEncounter::Test test>
struct GlimmetPropReachPolicy {
    double horizontalReach;
    double verticalSlop;

    GlimmetPropReachPolicy(double horizontalReach, double verticalSlop);
    bool shouldEncounter(const DesktopRect& creatureFrame, const DesktopRect& propFrame, double facing) const;
    bool operator==(const GlimmetPropReachPolicy&) const = default;
};

// One prop's policy: the reach policy under a type of the prop's own (`Prop` only names it), so the
// records of two props never compare or convert into one another.
template <class Prop, GlimmetWorldObjectEncounter::Test test>
struct GlimmetOwnPropReachPolicy : GlimmetPropReachPolicy<test> {
    using GlimmetPropReachPolicy<test>::GlimmetPropReachPolicy;
    bool operator==(const GlimmetOwnPropReachPolicy&) const = default;
};

extern template struct GlimmetPropReachPolicy<GlimmetWorldObjectEncounter::Test::centreDistance>;
extern template struct GlimmetPropReachPolicy<GlimmetWorldObjectEncounter::Test::facingSideGap>;
extern template struct GlimmetPropReachPolicy<GlimmetWorldObjectEncounter::Test::edgeGap>;

}  // namespace glimmets

/*
 * Implements the three reach tests, the ahead placement, and the reach-policy template, which
 * picks one test at compile time from its `Test` parameter. Each test first compares bottom edges
 * against the slop, then horizontal position against the reach, then facing. Policies clamp reach
 * and slop when built and are explicitly instantiated here for the three tests, matching the
 * header's extern declarations.
 */
#include "WorldObjects/GlimmetWorldObjectEncounter.h"

#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets::GlimmetWorldObjectEncounter {

namespace {

bool facesRight(double facing) { return facing >= 0; }

bool bottomsWithin(const DesktopRect& creature, const DesktopRect& prop, double verticalSlop) {
    return std::abs(prop.minY() - creature.minY()) <= verticalSlop;
}

}  // namespace

bool centreDistance(const DesktopRect& creature, const DesktopRect& prop, double facing, double horizontalReach,
                    double verticalSlop) {
    const double dx = prop.midX() - creature.midX();
    const double dy = std::abs(prop.minY() - creature.minY());
    // The comparisons are negated so that a NaN distance fails instead of passing.
    if (!(dy <= verticalSlop) || !(std::abs(dx) <= horizontalReach)) return false;
    // For example, with a reach of 12 the under-creature band is 4.2 points, so a prop centred 3
    // points behind is still met.
    if (std::abs(dx) <= underCreatureShare * horizontalReach) return true;
    return facesRight(facing) ? dx >= 0 : dx <= 0;
}

bool facingSideGap(const DesktopRect& creature, const DesktopRect& prop, double facing, double horizontalReach,
                   double verticalSlop) {
    if (!bottomsWithin(creature, prop, verticalSlop)) return false;
    const bool right = facesRight(facing);
    // A prop centred exactly level with the creature passes for either facing.
    if (right ? !(prop.midX() >= creature.midX()) : !(prop.midX() <= creature.midX())) return false;
    // An overlap gives a negative gap. For example, a creature edge at 100 and a prop edge at 95
    // give −5, which is within any reach of 0 or more.
    const double gap = right ? prop.minX() - creature.maxX() : creature.minX() - prop.maxX();
    return gap <= horizontalReach;
}

bool edgeGap(const DesktopRect& creature, const DesktopRect& prop, double facing, double horizontalReach,
             double verticalSlop) {
    if (!bottomsWithin(creature, prop, verticalSlop)) return false;
    const double dx = prop.midX() - creature.midX();
    // The side is chosen by the centres, not by facing, so the gap is measured toward wherever the
    // prop actually lies.
    const bool onTheRight = dx >= 0;
    const double gap = onTheRight ? prop.minX() - creature.maxX() : creature.minX() - prop.maxX();
    if (!(gap <= horizontalReach)) return false;
    // Overlapping or touching frames (gap 0 or less) meet whatever the facing.
    if (gap <= 0) return true;
    return facesRight(facing) ? dx >= 0 : dx <= 0;
}

double aheadCentreX(const DesktopRect& area, double halfWidth, double creatureMidX, double facing, double distance,
                    double mirrorBelow) {
    const double lo = area.minX() + halfWidth;
    const double hi = area.maxX() - halfWidth;
    // When the area is narrower than the prop (`lo > hi`), the prop goes to the area's centre.
    const auto kept = [&](double x) { return lo <= hi ? std::min(hi, std::max(lo, x)) : area.midX(); };
    const double ahead = facesRight(facing) ? distance : -distance;
    const double centre = kept(creatureMidX + ahead);
    // For example, in an area from 0 to 400 with half-width 20, a creature at 370 facing right
    // with distance 160 aims at 530, which is kept to 380, only 10 from its centre. With
    // `mirrorBelow` 18 the prop goes to 210 instead.
    if (std::abs(centre - creatureMidX) < mirrorBelow) return kept(creatureMidX - ahead);
    return centre;
}

}  // namespace glimmets::GlimmetWorldObjectEncounter

namespace glimmets {

template <GlimmetWorldObjectEncounter::Test test>
GlimmetPropReachPolicy<test>::GlimmetPropReachPolicy(double horizontalReach, double verticalSlop)
    : horizontalReach(motion::nonNegativeOrZero(horizontalReach)), verticalSlop(motion::nonNegativeOrZero(verticalSlop)) {}

template <GlimmetWorldObjectEncounter::Test test>
bool GlimmetPropReachPolicy<test>::shouldEncounter(const DesktopRect& creatureFrame, const DesktopRect& propFrame,
                                                   double facing) const {
    using enum GlimmetWorldObjectEncounter::Test;
    // `if constexpr` compiles only one test into each instantiation; `edgeGap` is the `else`, so
    // it takes any other value.
    if constexpr (test == centreDistance) {
        return GlimmetWorldObjectEncounter::centreDistance(creatureFrame, propFrame, facing, horizontalReach, verticalSlop);
    } else if constexpr (test == facingSideGap) {
        return GlimmetWorldObjectEncounter::facingSideGap(creatureFrame, propFrame, facing, horizontalReach, verticalSlop);
    } else {
        return GlimmetWorldObjectEncounter::edgeGap(creatureFrame, propFrame, facing, horizontalReach, verticalSlop);
    }
}

// These instantiations supply the three policies the header declares `extern`, so other files need
// not compile the member bodies.
template struct GlimmetPropReachPolicy<GlimmetWorldObjectEncounter::Test::centreDistance>;
template struct GlimmetPropReachPolicy<GlimmetWorldObjectEncounter::Test::facingSideGap>;
template struct GlimmetPropReachPolicy<GlimmetWorldObjectEncounter::Test::edgeGap>;

}  // namespace glimmets

#pragma once

#include <optional>

#include "Foundation/DesktopGeometry.h"
#include "MotionMath.h"

namespace glimmets {

struct GlimmetRoamingContext {
    DesktopRect playfield;  // the area the panel must stay in
    DesktopPoint origin;    // the panel's current origin
    DesktopSize panelSize;
    bool locksToFloor = true;  // floor walker, or free mover when false

    DesktopPoint feet() const { return DesktopPoint{origin.x + panelSize.width * 0.5, origin.y}; }

    bool operator==(const GlimmetRoamingContext&) const = default;
};

struct GlimmetGroundRoamingPolicy {
    double interiorFraction = 0.825;  // centred share of the allowed area; applies when in (0, 1]
    double edgeRepelDistance = 100;   // points; a closer edge pushes waypoints away
    double arrivalDistance = 14;      // points

    static const GlimmetGroundRoamingPolicy defaultPolicy;

    bool operator==(const GlimmetGroundRoamingPolicy&) const = default;
};

inline const GlimmetGroundRoamingPolicy GlimmetGroundRoamingPolicy::defaultPolicy{};

// The current waypoint of a wandering creature (a feet position) and the shared roaming rules.
struct GlimmetGroundRoaming {
    std::optional<DesktopPoint> target;

    void beginToward(const GlimmetRoamingContext& context, const GlimmetGroundRoamingPolicy& policy,
                     const UnitRandom& randomUnit);
    void setDirectedTarget(DesktopPoint point) { target = point; }
    void clearTarget() { target.reset(); }

    // The next waypoint, always a feet position whose panel lies inside the playfield.
    // `randomUnit` is called once (floor) or twice (free, x first) on the normal path and not at
    // all on a fallback. A playfield or panel size that is not finite gives the feet back.
    static DesktopPoint chooseWaypoint(DesktopPoint feet, const DesktopRect& playfield, DesktopSize panelSize,
                                       const GlimmetGroundRoamingPolicy& policy, bool locksToFloor,
                                       const UnitRandom& randomUnit);
    // One step's displacement; never overshoots, zero for a target within 0.001 or a non-positive step.
    static DesktopPoint movementToward(DesktopPoint feet, DesktopPoint target, double speed, double deltaTime,
                                       bool locksToFloor);
    static bool hasArrived(DesktopPoint feet, DesktopPoint target, double threshold, bool locksToFloor);
    static double facing(double movementDelta);
    static DesktopPoint feetPosition(DesktopPoint origin, DesktopSize panelSize);
    static DesktopPoint origin(DesktopPoint feet, DesktopSize panelSize);
    static DesktopRect allowedOriginRect(const DesktopRect& playfield, DesktopSize panelSize);
    static DesktopRect interiorOriginRect(const DesktopRect& allowed, double interiorFraction);

    bool operator==(const GlimmetGroundRoaming&) const = default;
};

}  // namespace glimmets

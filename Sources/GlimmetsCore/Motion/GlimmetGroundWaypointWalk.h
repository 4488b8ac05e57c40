#pragma once

#include "Motion/GlimmetGroundRoaming.h"

#include <optional>

namespace glimmets {

// The waypoint walk floor creatures share: choose a waypoint inside the playfield and walk toward it,
// straight ahead while the host has told them nothing of their screen.
namespace GlimmetGroundWaypointWalk {

// A new waypoint from the context (cleared without one). The facing turns toward it; a waypoint straight
// above or below keeps the preferred facing when it is longer than 0.001, else the current one.
void chooseWaypoint(GlimmetGroundRoaming& roaming, const std::optional<GlimmetRoamingContext>& context,
                    const GlimmetGroundRoamingPolicy& policy, const UnitRandom& randomUnit, double preferredFacing,
                    double& facing);

struct Step {
    DesktopPoint displacement;
    bool arrived = false;  // within the policy's arrival distance before this step's move
};

// One step toward the waypoint (chosen first, preferring the current facing, when there is none), never
// overshooting; the facing follows the move. Without a context or a waypoint, `speed` straight ahead.
Step walk(GlimmetGroundRoaming& roaming, const std::optional<GlimmetRoamingContext>& context,
          const GlimmetGroundRoamingPolicy& policy, const UnitRandom& randomUnit, double speed, double deltaTime,
          double& facing);

}  // namespace GlimmetGroundWaypointWalk

}  // namespace glimmets

/*
 * Runs the waypoint walk that floor creatures share, keeping its state in the caller's
 * GlimmetGroundRoaming target and facing. walk chooses a waypoint through chooseWaypoint when none
 * is set, steps toward it and reports arrival. chooseWaypoint turns the facing toward each new
 * target. The target stays set across calls, and the arrived flag is returned for the caller to
 * act on.
 */
#include "Motion/GlimmetGroundWaypointWalk.h"

#include <cmath>

namespace glimmets {

namespace {

// Zero maps to -1; every caller here only passes values larger than 0.001 in magnitude.
double signOf(double value) { return value > 0 ? 1.0 : -1.0; }

}  // namespace

void GlimmetGroundWaypointWalk::chooseWaypoint(GlimmetGroundRoaming& roaming,
                                               const std::optional<GlimmetRoamingContext>& context,
                                               const GlimmetGroundRoamingPolicy& policy, const UnitRandom& randomUnit,
                                               double preferredFacing, double& facing) {
    if (!context) {
        roaming.clearTarget();
        return;
    }
    const DesktopPoint feet = context->feet();
    roaming.target = GlimmetGroundRoaming::chooseWaypoint(feet, context->playfield, context->panelSize, policy,
                                                          context->locksToFloor, randomUnit);
    // Example: feet x 300 and target x 520 give offset 220 and facing +1.
    const double offset = roaming.target->x - feet.x;
    if (std::fabs(offset) > 0.001) {
        facing = signOf(offset);
    } else if (std::fabs(preferredFacing) > 0.001) {
        facing = signOf(preferredFacing);
    }
}

GlimmetGroundWaypointWalk::Step GlimmetGroundWaypointWalk::walk(GlimmetGroundRoaming& roaming,
                                                                const std::optional<GlimmetRoamingContext>& context,
                                                                const GlimmetGroundRoamingPolicy& policy,
                                                                const UnitRandom& randomUnit, double speed,
                                                                double deltaTime, double& facing) {
    // Example: speed 80, facing -1 and deltaTime 0.25 give (-20, 0).
    const Step straight{{speed * facing * deltaTime, 0}, false};
    if (!context) return straight;
    // Passing the current facing as the preferred one keeps it for a waypoint straight above or
    // below.
    if (!roaming.target) chooseWaypoint(roaming, context, policy, randomUnit, facing, facing);
    if (!roaming.target) return straight;
    const DesktopPoint feet = context->feet();
    const DesktopPoint target = *roaming.target;
    const DesktopPoint displacement =
        GlimmetGroundRoaming::movementToward(feet, target, speed, deltaTime, context->locksToFloor);
    // The facing changes only on noticeable horizontal motion, so a vertical move keeps it.
    if (std::fabs(displacement.x) > 0.001) facing = signOf(displacement.x);
    // Arrival is judged from the feet before this step's displacement is applied.
    return {displacement,
            GlimmetGroundRoaming::hasArrived(feet, target, policy.arrivalDistance, context->locksToFloor)};
}

}  // namespace glimmets

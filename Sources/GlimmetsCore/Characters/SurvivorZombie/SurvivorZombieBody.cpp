/*
 * Holds the movement steps survivors and zombies share: the step-time cap, contact strength,
 * facing turns, walking toward a waypoint or straight ahead, and flight. Walking reads the
 * optional roaming context and the ground-roaming target. chooseRoamFacing sets that target, walk
 * clears it on arrival, and turnAtSide picks a new one. Every random choice goes through
 * randomUnit_.
 */
#include "Characters/SurvivorZombie/SurvivorZombieBody.h"

#include "Hosting/GlimmetBehavior.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// A draw below 0.5 faces -1; any other draw faces +1.
double fairFacing() { return motion::systemUnitRandom() < 0.5 ? -1.0 : 1.0; }

}  // namespace

// A given unit source wins, and the chooser is then dropped. Otherwise each draw turns the
// chooser's sign into 0.75 or 0.25, so the draw() >= 0.5 test in chooseRoamFacing gives back that
// sign.
SurvivorZombieBody::SurvivorZombieBody(FacingChooser chooseFacing, UnitRandom randomUnit) {
    if (randomUnit) {
        randomUnit_ = std::move(randomUnit);
        return;
    }
    if (!chooseFacing) chooseFacing = fairFacing;
    randomUnit_ = [choose = std::move(chooseFacing)] { return choose() >= 0 ? 0.75 : 0.25; };
}

double SurvivorZombieBody::stepTime(double deltaTime) {
    // NaN and infinities fail std::isfinite. So 0.016 stays 0.016, while -0.1 or NaN gives 0.
    return std::isfinite(deltaTime) && deltaTime > 0 ? deltaTime : 0;
}

bool SurvivorZombieBody::isStrongContact(DesktopPoint impulse) {
    // The test uses the vector's length. An impulse of (3, 4) has length 5, which is compared with
    // GlimmetBehavior::minimumContactImpulse.
    return motion::isFinite(impulse) && std::hypot(impulse.x, impulse.y) >= GlimmetBehavior::minimumContactImpulse;
}

void SurvivorZombieBody::turnToward(double horizontalDirection) {
    if (std::fabs(horizontalDirection) > 0.001) facing = horizontalDirection > 0 ? 1 : -1;
}

void SurvivorZombieBody::chooseRoamFacing() {
    if (!roamingContext) {
        groundRoaming.clearTarget();
        facing = draw() >= 0.5 ? 1 : -1;
        return;
    }
    const GlimmetRoamingContext& context = *roamingContext;
    const DesktopPoint feet = context.feet();
    const DesktopPoint target = GlimmetGroundRoaming::chooseWaypoint(feet, context.playfield, context.panelSize,
                                                                     roamingPolicy, context.locksToFloor, randomUnit_);
    groundRoaming.target = target;
    facing = GlimmetGroundRoaming::facing(target.x - feet.x);
}

void SurvivorZombieBody::turnAtSide() {
    if (roamingContext && groundRoaming.target) {
        chooseRoamFacing();
    } else {
        facing = -facing;
    }
}

SurvivorZombieBody::Walk SurvivorZombieBody::walk(double speed, double dt, double duration) {
    // Movement uses the step capped at motionStepLimit, so 0.2 becomes 0.05. The straight walk's
    // timer still takes the whole dt.
    const double motion = motionStep(dt);
    if (roamingContext && groundRoaming.target) {
        const GlimmetRoamingContext& context = *roamingContext;
        const DesktopPoint feet = context.feet();
        const DesktopPoint target = *groundRoaming.target;
        Walk step;
        step.displacement = GlimmetGroundRoaming::movementToward(feet, target, speed, motion, context.locksToFloor);
        facing = GlimmetGroundRoaming::facing(step.displacement.x);
        step.arrived = GlimmetGroundRoaming::hasArrived(feet, target, roamingPolicy.arrivalDistance,
                                                        context.locksToFloor);
        if (step.arrived) groundRoaming.clearTarget();
        return step;
    }
    // Only the straight walk runs the timer; a waypoint walk ends only on arrival. With speed 38,
    // facing -1 and dt 0.016, x moves by -0.608.
    stateElapsed += dt;
    if (stateElapsed >= duration) return {{}, false, true};
    return {{speed * facing * motion, 0}, false, false};
}

DesktopPoint SurvivorZombieBody::fly(double gravity, double airDragPerSecond, double motion) {
    velocity.y += gravity * motion;
    // Gravity is added first, so the move below uses the new y speed. The drag factor is per
    // second, raised to the step: drag 0.16 over 0.05 s keeps 0.84^0.05 ≈ 0.991 of the x speed.
    // Drag of 1 or more stops x.
    velocity.x *= std::pow(std::max(0.0, 1 - airDragPerSecond), motion);
    return {velocity.x * motion, velocity.y * motion};
}

}  // namespace glimmets

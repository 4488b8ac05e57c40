/*
 * Holds the flight physics and knock threshold shared by the surface creatures.
 */
#include "Characters/SurfaceCreatures/SurfaceCling.h"

#include "Hosting/GlimmetBehavior.h"

#include <algorithm>
#include <cmath>

namespace glimmets::SurfaceCling {

DesktopPoint flightStep(DesktopPoint& velocity, double gravity, double airDragPerSecond, double dt) {
    velocity.y += dt * gravity;
    // The velocity is updated before the displacement, so the step moves by the new speed. A drag
    // of 0.02 keeps 0.98 of x per second, and a drag of 1 or more stops x.
    velocity.x *= std::pow(std::max(1 - airDragPerSecond, 0.0), dt);
    return {dt * velocity.x, dt * velocity.y};
}

bool takesImpulse(bool flying, DesktopPoint impulse) {
    return flying || std::hypot(impulse.x, impulse.y) >= GlimmetBehavior::minimumContactImpulse;
}

}  // namespace glimmets::SurfaceCling

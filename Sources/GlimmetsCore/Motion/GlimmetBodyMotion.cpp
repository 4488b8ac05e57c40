/*
 * Two free-flight helpers: one takes a push into a body, the other advances its velocity by one
 * step.
 */
#include "Motion/GlimmetBodyMotion.h"

#include <algorithm>
#include <cmath>

namespace glimmets::GlimmetBodyMotion {

bool takeImpulse(bool flying, DesktopPoint& velocity, DesktopPoint impulse, double minimumLength) {
    if (flying) {
        velocity = {std::isfinite(impulse.x) ? impulse.x : 0, std::isfinite(impulse.y) ? impulse.y : 0};
        return false;
    }
    const double length = std::hypot(impulse.x, impulse.y);
    return std::isfinite(length) && length >= minimumLength;
}

DesktopPoint flightStep(DesktopPoint& velocity, double dt, double gravity, double airDragPerSecond) {
    velocity.y += gravity * dt;
    // Clamping keeps pow off a negative base; drag 0.3 over dt 0.5 keeps 0.7^0.5, about 0.84, and
    // a drag of 1 or more stops horizontal motion.
    velocity.x *= std::pow(std::max(1 - airDragPerSecond, 0.0), dt);
    return velocity * dt;
}

}  // namespace glimmets::GlimmetBodyMotion

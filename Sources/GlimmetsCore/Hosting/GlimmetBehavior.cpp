#include "Hosting/GlimmetBehavior.h"

#include <cmath>

namespace glimmets {

void GlimmetBehavior::dropFromMagnet() { release(DesktopPoint{}); }

void GlimmetBehavior::leaveSupport() { release(DesktopPoint{}); }

void GlimmetBehavior::applyContactImpulse(DesktopPoint impulse) {
    // A non-finite impulse has no length worth acting on; hypot would report it as infinite.
    const double length = std::hypot(impulse.x, impulse.y);
    if (!std::isfinite(length) || length < minimumContactImpulse) return;
    if (isAirborne()) return;
    release(impulse);
}

GlimmetActivityClass GlimmetBehavior::simulationActivityClass() const {
    if (isAirborne()) return GlimmetActivityClass::realtime;
    if (wantsGroundMotion()) return GlimmetActivityClass::active;
    return GlimmetActivityClass::idle;
}

}  // namespace glimmets

/*
 * Classifies where eyes should look into five gazes, either from a raw offset or from a pointer
 * position seen from an eye point, and mirrors gazes for flipped sprites. The point overload
 * rejects out-of-range pointers and then delegates to the offset classifier.
 */
#include "GlimmetInteractiveEyeGaze.h"

#include <algorithm>
#include <cmath>

#include "MotionMath.h"

namespace glimmets {

GlimmetInteractiveEyeGaze flippedHorizontally(GlimmetInteractiveEyeGaze gaze) {
    switch (gaze) {
        case GlimmetInteractiveEyeGaze::left: return GlimmetInteractiveEyeGaze::right;
        case GlimmetInteractiveEyeGaze::right: return GlimmetInteractiveEyeGaze::left;
        default: return gaze;
    }
}

GlimmetInteractiveEyeGaze classifyEyeGaze(double horizontal, double vertical, double deadzone) {
    const double h = motion::finiteOrZero(horizontal);
    const double v = motion::finiteOrZero(vertical);
    double d = std::isfinite(deadzone) ? deadzone : 24;
    if (d < 0) d = 0;
    const double m = std::max(std::fabs(h), std::fabs(v));
    // Example: dead zone 24 and offset (20, -10) give max 20, not above 24, so center; (30, -40)
    // is vertical-dominant with v negative, so down.
    if (!(d < m)) return GlimmetInteractiveEyeGaze::center;
    if (std::fabs(h) >= std::fabs(v)) return h > 0 ? GlimmetInteractiveEyeGaze::right : GlimmetInteractiveEyeGaze::left;
    return v > 0 ? GlimmetInteractiveEyeGaze::up : GlimmetInteractiveEyeGaze::down;
}

GlimmetInteractiveEyeGaze classifyEyeGaze(DesktopPoint pointer, DesktopPoint origin, double activationRadius,
                                          double deadzone) {
    if (!motion::isFinite(pointer) || !motion::isFinite(origin)) return GlimmetInteractiveEyeGaze::center;
    const double r = std::isfinite(activationRadius) ? activationRadius : 140;
    // A zero or negative radius never activates the gaze.
    if (!(r > 0)) return GlimmetInteractiveEyeGaze::center;
    const double dx = pointer.x - origin.x;
    const double dy = pointer.y - origin.y;
    // A pointer exactly on the radius still counts; a NaN distance fails the test and gives
    // center.
    if (!(std::hypot(dx, dy) <= r)) return GlimmetInteractiveEyeGaze::center;
    return classifyEyeGaze(dx, dy, deadzone);
}

}  // namespace glimmets

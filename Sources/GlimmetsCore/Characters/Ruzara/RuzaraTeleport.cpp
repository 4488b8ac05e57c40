/*
 * Sanitises teleport tuning and requests, turns a random unit into a hop length, and plans where
 * the panel lands. The tuning and request constructors replace non-finite or negative numbers
 * before anything reads them, so distance can assume ordered, non-negative bounds. resolve
 * re-checks its own input, clamps the panel inside the normalised visible frame, and reports a
 * relocation only when the landing is more than half a point away.
 */
#include "RuzaraTeleport.h"

#include "Motion/MotionMath.h"
#include "World/GlimmetLocalLife.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// A finite value below 0.01 is raised to 0.01, so a pose always lasts a moment; NaN and infinities
// take the fallback.
double durationOr(double value, double fallback) { return std::isfinite(value) ? std::max(value, 0.01) : fallback; }
double teleportNonNegativeOr(double value, double fallback) { return motion::atLeastOr(value, 0, fallback); }

}  // namespace

RuzaraTeleportTuning::RuzaraTeleportTuning(double disappearDuration, double appearDuration, double cooldown,
                                           double minimumDistance, double maximumDistance)
    : disappearDuration(durationOr(disappearDuration, 0.16)),
      appearDuration(durationOr(appearDuration, 0.22)),
      cooldown(teleportNonNegativeOr(cooldown, 2.5)) {
    // Both distances are sanitised separately and then ordered, so swapped bounds such as 56 and
    // 24 still give a minimum of 24 and a maximum of 56.
    const double first = teleportNonNegativeOr(minimumDistance, 24);
    const double second = teleportNonNegativeOr(maximumDistance, 56);
    this->minimumDistance = std::min(first, second);
    this->maximumDistance = std::max(first, second);
}

double RuzaraTeleportTuning::distance(double randomUnit) const {
    // When the bounds are equal, the minimum is returned without calling choiceUnit.
    if (!(minimumDistance < maximumDistance)) return minimumDistance;
    const double hop = minimumDistance + (maximumDistance - minimumDistance) * GlimmetLocalLife::choiceUnit(randomUnit);
    // The sum may round up to the maximum itself; the range stays open at the top.
    return hop < maximumDistance ? hop : std::nextafter(maximumDistance, minimumDistance);
}

RuzaraTeleportRequest::RuzaraTeleportRequest(RuzaraTeleportReason reason, double horizontalDirection,
                                             double preferredDistance)
    : reason(reason),
      horizontalDirection(std::isfinite(horizontalDirection) ? horizontalDirection : 0),
      preferredDistance(std::isfinite(preferredDistance) && preferredDistance >= 0 ? preferredDistance : 0) {}

namespace RuzaraTeleportRelocationPlanner {

RuzaraTeleportRelocationResult resolve(const RuzaraTeleportRelocationInput& input) {
    const DesktopRect frame = input.visibleFrame.normalized();
    const double x = input.currentOrigin.x;
    const double y = input.currentOrigin.y;
    const double w = input.panelSize.width;
    const double h = input.panelSize.height;
    const RuzaraTeleportRelocationResult stay{{x, y}, 0, false};
    // A panel with a non-finite or non-positive size, or a non-finite origin, stays where it is
    // with zero travel.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !(w > 0) || !std::isfinite(h) || !(h > 0)) {
        return stay;
    }
    // A frame narrower or shorter than the panel would put the clamp's upper bound below its lower
    // bound, so the origin is kept instead.
    if (!motion::isFinite(frame) || frame.width == 0 || frame.height == 0 || w > frame.width || h > frame.height) {
        return stay;
    }
    // The left edge is kept within [minX, maxX − w]. The bottom edge is clamped to the frame
    // whatever the direction.
    const auto clampedX = [&](double value) { return std::min(frame.maxX() - w, std::max(frame.minX(), value)); };
    const double clampedY = std::min(frame.maxY() - h, std::max(frame.minY(), y));
    const double direction = input.horizontalDirection;
    // A zero or NaN direction moves nothing sideways but still brings the panel inside the frame.
    // didRelocate stays false even if that clamp moved it.
    if (!(direction < 0) && !(direction > 0)) return {{clampedX(x), clampedY}, 0, false};

    const double sign = direction < 0 ? -1.0 : 1.0;
    const double hop =
        std::isfinite(input.preferredDistance) && input.preferredDistance >= 0 ? input.preferredDistance : 0;
    // Example: x 100, a leftward hop of 40, frame minX 80 and y unchanged. The landing x clamps to
    // 80, so the travel is 20.
    const DesktopPoint landing{clampedX(x + sign * hop), clampedY};
    double travel = std::hypot(landing.x - x, landing.y - y);
    if (std::isnan(travel)) travel = 0;
    // Travel of half a point or less counts as staying in place.
    return {landing, travel, travel > 0.5};
}

}  // namespace RuzaraTeleportRelocationPlanner

}  // namespace glimmets

/*
 * Decides the velocity a body inherits from an edge when it lets go, scaling and clamping the
 * edge's speed along its normal axis.
 */
#include "Sensing/WindowContact/WindowReleaseImpulse.h"

#include "Sensing/WindowContact/WindowEdgeAxes.h"

#include <cmath>

namespace glimmets {

namespace {

constexpr double smallestImpulseSpeed = 0.000001;

}  // namespace

std::optional<WindowReleaseImpulse> WindowReleaseImpulseDecision::impulse(const WindowInteractionProfile& profile,
                                                                          WindowContactReleaseReason reason,
                                                                          WindowEdgeKind edge, double edgeVelocity,
                                                                          bool discontinuous) {
    if (!profile.inheritsReleaseVelocity || !WindowContactReleasePolicy::allowsInheritedVelocity(reason) ||
        discontinuous || !std::isfinite(edgeVelocity)) {
        return std::nullopt;
    }
    double v = edgeVelocity * profile.tuning.inheritedVelocityScale;
    // The tuning fields are public, so the product is checked again.
    if (!std::isfinite(v)) return std::nullopt;
    const double limit = profile.tuning.maxInheritedSpeed;
    // Velocity −300 with scale 0.5 and limit 100 gives −150, clamped to −100; the sign, and so the
    // direction, is kept.
    if (v < -limit) v = -limit;
    if (v > limit) v = limit;
    // Written so that a value made undefined by the limit gives no impulse either.
    if (!(std::fabs(v) > smallestImpulseSpeed)) return std::nullopt;
    // A top or bottom edge gives (0, v), a left or right edge gives (v, 0).
    return WindowReleaseImpulse{WindowEdgeAxes::axisVector(edge, v), edge, reason};
}

}  // namespace glimmets

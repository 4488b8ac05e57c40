#pragma once

#include "Foundation/DesktopVector.h"
#include "Sensing/WindowContact/WindowContactReleaseReason.h"
#include "Sensing/WindowContact/WindowInteractionProfile.h"
#include "Sensing/WindowEdgeKind.h"

#include <optional>

namespace glimmets {

// The velocity handed to a body at the moment it lets go of an edge.
struct WindowReleaseImpulse {
    DesktopVector velocity;  // along the source edge's normal axis
    WindowEdgeKind sourceEdge = WindowEdgeKind::top;
    WindowContactReleaseReason reason = WindowContactReleaseReason::resizeGestureEnded;

    bool operator==(const WindowReleaseImpulse&) const = default;
};

namespace WindowReleaseImpulseDecision {

// A share of the edge's velocity (scaled, then clamped to the profile's maximum speed) for a profile that
// inherits release velocity and a reason that allows it; none after a discontinuity, for a velocity that is
// not finite, or for one that scales to 0.000001 or less.
std::optional<WindowReleaseImpulse> impulse(const WindowInteractionProfile& profile, WindowContactReleaseReason reason,
                                            WindowEdgeKind edge, double edgeVelocity, bool discontinuous);

}  // namespace WindowReleaseImpulseDecision

}  // namespace glimmets

#pragma once

#include <optional>

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

enum class GlimmetContactAxis { horizontal, vertical };

// How far, and along which axis, a moving rectangle must be pushed to stop overlapping another.
struct GlimmetContactResolution {
    GlimmetContactAxis axis = GlimmetContactAxis::horizontal;
    DesktopPoint translation;

    bool operator==(const GlimmetContactResolution&) const = default;
};

namespace GlimmetContactGeometry {

// The panel shrunk by the four insets (the bottom inset raises minY); the panel itself when
// nothing with positive width and height would be left.
DesktopRect contactFrame(const DesktopRect& panel, double top, double left, double bottom, double right);

// Pushes along the axis of smaller overlap (ties horizontal), away from the other's centre (equal
// centres push in the positive direction). None when the rectangles do not overlap.
std::optional<GlimmetContactResolution> resolution(const DesktopRect& moving, const DesktopRect& against);

}  // namespace GlimmetContactGeometry

namespace GlimmetContactReaction {

inline constexpr double knockThreshold = 16;
inline constexpr double restitution = 0.38;
inline constexpr double minBounceSpeed = 48;
inline constexpr double knockSpeed = 220;
inline constexpr double knockLift = 90;

// A horizontal contact reflects dx scaled by the restitution, or stops it below `minSpeed`;
// a vertical contact leaves the velocity unchanged.
DesktopPoint bounceVelocity(DesktopPoint incident, GlimmetContactAxis axis, double restitution, double minSpeed);
inline bool knocksRider(GlimmetContactAxis axis) { return axis == GlimmetContactAxis::horizontal; }
// Away from the contact at `speed`, lifted by `lift`.
DesktopPoint knockVelocity(DesktopPoint translation, double speed, double lift);

}  // namespace GlimmetContactReaction

namespace GlimmetContactWork {

inline constexpr int maxSeparationPasses = 4;
int separationPasses(int otherCount);

}  // namespace GlimmetContactWork

}  // namespace glimmets

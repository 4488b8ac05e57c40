#pragma once

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

// How a thrown body moves and takes a push.
namespace GlimmetBodyMotion {

// In flight the push becomes the velocity (a non-finite component counts as 0) and false comes back;
// at rest, true when the push is finite and at least minimumLength long, for the caller to release the
// body with it.
bool takeImpulse(bool flying, DesktopPoint& velocity, DesktopPoint impulse, double minimumLength);
// One step of free flight: gravity adds to the vertical speed and the horizontal speed keeps
// (1 - airDragPerSecond) of itself per second; returns the displacement.
DesktopPoint flightStep(DesktopPoint& velocity, double dt, double gravity, double airDragPerSecond);

}  // namespace GlimmetBodyMotion

}  // namespace glimmets

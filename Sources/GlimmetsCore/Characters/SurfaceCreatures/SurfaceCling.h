#pragma once

#include "Foundation/DesktopGeometry.h"

namespace glimmets::SurfaceCling {

// One step of free flight: gravity (negative is down) speeds the fall and the horizontal speed loses
// `airDragPerSecond` of itself per second; returns the displacement with the new velocity.
DesktopPoint flightStep(DesktopPoint& velocity, double gravity, double airDragPerSecond, double dt);

// Whether a knock moves the creature: in flight every knock becomes its velocity; clinging, only one
// of 16 points/s or more tears it off its surface.
bool takesImpulse(bool flying, DesktopPoint impulse);

}  // namespace glimmets::SurfaceCling

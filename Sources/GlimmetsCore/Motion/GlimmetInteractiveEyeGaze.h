#pragma once

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

enum class GlimmetInteractiveEyeGaze { center, left, right, up, down };

// Left and right swapped; the others unchanged.
GlimmetInteractiveEyeGaze flippedHorizontally(GlimmetInteractiveEyeGaze gaze);

// The gaze for an offset (y up). An offset no larger than the dead zone looks straight ahead;
// ties between the axes go horizontal. Non-finite offsets count as 0; a non-finite dead zone is 24.
GlimmetInteractiveEyeGaze classifyEyeGaze(double horizontal, double vertical, double deadzone);

// The gaze toward a pointer seen from an eye point, when the pointer is within the activation radius
// (a non-finite radius is 140).
GlimmetInteractiveEyeGaze classifyEyeGaze(DesktopPoint pointer, DesktopPoint origin, double activationRadius,
                                          double deadzone);

}  // namespace glimmets

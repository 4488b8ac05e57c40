#pragma once

namespace glimmets::motion {

// A uniform draw in [0, 1) from the system generator.
double systemHalfOpenUnitRandom();

// A draw in [lower, upper] from a unit number; a range that is inverted or not finite has no
// defined draw and answers its lower bound.
double drawFromOrderedRange(double lower, double upper, double unit);

}  // namespace glimmets::motion

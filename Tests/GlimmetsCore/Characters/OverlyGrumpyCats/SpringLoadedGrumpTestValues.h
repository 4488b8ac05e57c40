#pragma once

namespace glimmets::springloadedgrumptest {

// One frame at 60 Hz.
inline constexpr double frame = 1.0 / 60;

}  // namespace glimmets::springloadedgrumptest

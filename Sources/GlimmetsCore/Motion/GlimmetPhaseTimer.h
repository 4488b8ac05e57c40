#pragma once

namespace glimmets {

// Counts a timed phase (a landing pose, a settle): adds dt to `elapsed` and, once it reaches
// `duration`, starts it again at 0 and answers true. A NaN duration never ends.
inline bool phaseTimeUp(double& elapsed, double dt, double duration) {
    elapsed += dt;
    if (!(elapsed >= duration)) return false;
    elapsed = 0;
    return true;
}

}  // namespace glimmets

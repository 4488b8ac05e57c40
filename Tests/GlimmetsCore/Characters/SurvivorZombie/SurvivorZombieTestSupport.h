#pragma once

#include "Motion/GlimmetGroundRoaming.h"

namespace glimmets::testsupport {

constexpr double survivorZombieFrame = 1.0 / 60;

// Steps a survivor or zombie at 60 Hz until its state changes; the seconds it took.
template <class Model>
double secondsUntilChange(Model& model, double limit = 200) {
    const auto start = model.state();
    double t = 0;
    while (model.state() == start && t < limit) {
        model.step(survivorZombieFrame);
        t += survivorZombieFrame;
    }
    return t;
}

// A screen 1280 wide with its floor at 0; a 104 × 144 panel with its feet at `feetX`.
inline GlimmetRoamingContext floorAt(double feetX) {
    return {{0, 0, 1280, 760}, {feetX - 52, 0}, {104, 144}, true};
}

}  // namespace glimmets::testsupport

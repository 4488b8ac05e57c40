#pragma once

#include "Characters/Mopson/MopsonModel.h"

#include <memory>

namespace glimmets::mopsontest {

// Every draw answers the same value: 0.99 refuses every roll and faces him right.
inline MopsonModel mopson(double draw = 0.99, const MopsonTuning& tuning = {}) {
    return MopsonModel(tuning, [draw] { return draw; });
}

// Steps of 0.05 s for `seconds` (rounded to whole steps).
inline void run(MopsonModel& model, double seconds) {
    const int steps = static_cast<int>(seconds / 0.05 + 0.5);
    for (int i = 0; i < steps; ++i) model.step(0.05);
}

// Steps of 0.05 s while the state holds (at most 10000); answers the seconds spent.
inline double secondsIn(MopsonModel& model, MopsonState state) {
    int steps = 0;
    while (model.state() == state && steps < 10000) {
        model.step(0.05);
        ++steps;
    }
    return steps * 0.05;
}

// The host's part: the body follows each displacement and the geometry is reported before every step.
struct MopsonOnScreen {
    MopsonModel model;
    DesktopRect body{400, 100, 40, 40};
    DesktopRect playfield{0, 100, 1000, 700};

    explicit MopsonOnScreen(double draw = 0.99) : model(mopson(draw)) { model.noteWorldGeometry(body, playfield); }
    void step(double dt = 0.05) {
        model.noteWorldGeometry(body, playfield);
        const DesktopPoint moved = model.step(dt);
        body.x += moved.x;
        body.y += moved.y;
    }
    void run(double seconds) {
        const int steps = static_cast<int>(seconds / 0.05 + 0.5);
        for (int i = 0; i < steps; ++i) step();
    }
};

}  // namespace glimmets::mopsontest

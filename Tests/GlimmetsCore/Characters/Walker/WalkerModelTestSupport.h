#pragma once

// Stepping a walker-template model (or any model with state() and step()) the way the host's longest
// frame does.

namespace glimmets::walkermodeltest {

constexpr double step = 0.05;

// Steps of 0.05 s until the state is reached (at most 1000); the count taken.
template <class Model, class State>
int stepsUntil(Model& model, State state) {
    int steps = 0;
    while (model.state() != state && steps < 1000) {
        model.step(step);
        ++steps;
    }
    return steps;
}

}  // namespace glimmets::walkermodeltest

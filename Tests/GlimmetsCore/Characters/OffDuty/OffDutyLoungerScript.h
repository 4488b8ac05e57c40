#pragma once

#include <deque>

namespace glimmets::offdutytest {

// Scripted chance and a token that answers as told, counting what a lounger's model asks of it.
struct Script {
    std::deque<double> units;  // unit draws in order; then `fallback`
    double fallback = 0;
    bool grant = true;
    int requests = 0;
    int releases = 0;
    bool edgeChillRoll = false;

    template <class Sources>
    Sources sources() {
        Sources s;
        s.chooseFacing = [] { return 1.0; };
        s.randomBlinkInterval = [] { return 1000.0; };
        s.rollEdgeChill = [this] { return edgeChillRoll; };
        s.randomUnit = [this] {
            if (units.empty()) return fallback;
            const double u = units.front();
            units.pop_front();
            return u;
        };
        s.requestPropAdmission = [this] {
            ++requests;
            return grant;
        };
        s.releasePropAdmission = [this] { ++releases; };
        return s;
    }
};

inline constexpr double tick = 0.01;

template <class Model>
void run(Model& model, double seconds, double dt = tick) {
    for (double t = 0; t < seconds - 1e-9; t += dt) model.step(dt);
}

// Steps until the state leaves `state`; the time it took, or -1 past `limit`.
template <class Model, class State>
double timeIn(Model& model, State state, double limit = 200, double dt = tick) {
    double t = 0;
    while (model.state() == state) {
        if (t > limit) return -1;
        model.step(dt);
        t += dt;
    }
    return t;
}

}  // namespace glimmets::offdutytest

#pragma once

#include <gtest/gtest.h>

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

// A lounger's tuning with one-second idles and walks and no initial delay.
template <class Tuning>
Tuning quickTuning() {
    Tuning t;
    t.idleDuration = t.maximumIdleDuration = 1;
    t.walkDuration = t.maximumWalkDuration = 1;
    t.initialAmbientDelay = 0;
    return t;
}

// An idle, a walk, and the next idle with the wander done.
template <class Model>
void completeWander(Model& model) {
    using State = decltype(model.state());
    ASSERT_GE(timeIn(model, State::idle, 5), 0);
    ASSERT_EQ(model.state(), State::walking);
    ASSERT_GE(timeIn(model, State::walking, 5), 0);
    ASSERT_EQ(model.state(), State::idle);
    ASSERT_TRUE(model.hasCompletedWanderSinceAmbient());
}

// The idle ends with these draws first; the state it ends in.
template <class Model>
auto idleEndWith(Model& model, Script& script, std::deque<double> draws) {
    script.units = std::move(draws);
    timeIn(model, decltype(model.state())::idle, 5);
    return model.state();
}

}  // namespace glimmets::offdutytest

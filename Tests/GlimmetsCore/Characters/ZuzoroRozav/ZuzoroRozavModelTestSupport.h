#pragma once

// Driving a Zuzoro Rozav model through its cycle in model tests: scripted draws, steps until the state
// changes, the time spent in a state.

#include "Characters/ZuzoroRozav/ZuzoroRozavModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>

namespace glimmets::testsupport {

inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double inf = std::numeric_limits<double>::infinity();

// Hands out scripted draws, then `rest` forever; counts every draw.
struct ScriptedRandom {
    std::deque<double> script;
    double rest = 0;
    int draws = 0;

    double next() {
        ++draws;
        if (script.empty()) return rest;
        const double value = script.front();
        script.pop_front();
        return value;
    }
};

inline UnitRandom drawsFrom(const std::shared_ptr<ScriptedRandom>& random) {
    return [random] { return random->next(); };
}

// Steps in 0.05 s ticks until the state changes (at most `limit` ticks).
inline void stepUntilChange(ZuzoroRozavModel& model, int limit = 2000) {
    const ZuzoroRozavState start = model.state();
    for (int i = 0; i < limit && model.state() == start; ++i) model.step(0.05);
}

// Steps for `seconds` in 0.01 s ticks.
inline void run(ZuzoroRozavModel& model, double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 100)); ++i) model.step(0.01);
}

// How long the model stays in its current state, in 0.01 s ticks (at most a minute).
inline double timeInState(ZuzoroRozavModel& model) {
    const ZuzoroRozavState start = model.state();
    int ticks = 0;
    while (model.state() == start && ticks < 6000) {
        model.step(0.01);
        ++ticks;
    }
    return ticks * 0.01;
}

// From an idle to the next idle end that may offer a beat: one wander, then back to idle.
inline void wanderOnce(ZuzoroRozavModel& model) {
    stepUntilChange(model);
    ASSERT_EQ(model.state(), ZuzoroRozavState::walking);
    stepUntilChange(model);
    ASSERT_EQ(model.state(), ZuzoroRozavState::idle);
}

// Ends a 0.1 s idle: every step counts at most 0.05 s.
inline void endIdle(ZuzoroRozavModel& model) {
    model.step(0.05);
    model.step(0.05);
}

}  // namespace glimmets::testsupport

#pragma once

#include "Characters/Ruzara/RuzaraModel.h"

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>

namespace glimmets::ruzara_test {

// Random units handed out in order; once the script runs out, `fallback` for every further draw.
struct ScriptedUnits {
    std::deque<double> script;
    double fallback = 0;
    int draws = 0;

    void push(std::initializer_list<double> units) { script.insert(script.end(), units); }
    double next() {
        ++draws;
        if (script.empty()) return fallback;
        const double unit = script.front();
        script.pop_front();
        return unit;
    }
};

// A Ruzara facing right with a settable activity class and scripted draws.
struct RuzaraRig {
    GlimmetActivityPolicy policy;
    ScriptedUnits units;
    std::unique_ptr<RuzaraModel> model;

    explicit RuzaraRig(const RuzaraTuning& tuning = RuzaraTuning(), double fallbackUnit = 0.99) {
        units.fallback = fallbackUnit;
        model = std::make_unique<RuzaraModel>(tuning, 1.0, [this] { return policy; }, [this] { return units.next(); });
    }

    RuzaraModel& operator*() { return *model; }
    RuzaraModel* operator->() { return model.get(); }

    // Steps by `dt` until `done` holds; the model time that took, or -1 when `limit` passed first.
    double runUntil(const std::function<bool(const RuzaraModel&)>& done, double limit = 60, double dt = 0.001) {
        double elapsed = 0;
        while (!done(*model)) {
            if (elapsed > limit) return -1;
            model->step(dt);
            elapsed += dt;
        }
        return elapsed;
    }
    void run(double seconds, double dt = 0.01) {
        for (double elapsed = 0; elapsed + dt / 2 < seconds; elapsed += dt) model->step(dt);
    }
};

}  // namespace glimmets::ruzara_test

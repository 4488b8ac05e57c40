#pragma once

#include "Characters/SillyTurtles/SillyTurtleMakers.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glimmets::testsupport {

// Hands out scripted draws, then `rest` forever; counts every draw.
struct ScriptedUnits {
    std::deque<double> script;
    double rest = 0.5;
    int draws = 0;

    double next() {
        ++draws;
        if (script.empty()) return rest;
        const double value = script.front();
        script.pop_front();
        return value;
    }
};

// One turtle made with scripted draws: `wander` feeds the wander beat, `system` the facing, the Stand
// Still delays and picks.
struct TurtleUnderTest {
    std::shared_ptr<ScriptedUnits> wander = std::make_shared<ScriptedUnits>();
    std::shared_ptr<ScriptedUnits> system = std::make_shared<ScriptedUnits>();
    GlimmetActivityMode mode = GlimmetActivityMode::normal;
    std::unique_ptr<SillyTurtleModel> model;

    UnitRandom wanderUnits() const {
        return [units = wander] { return units->next(); };
    }
    UnitRandom systemUnits() const {
        return [units = system] { return units->next(); };
    }
    SillyTurtleModel::ActivityPolicySource policy() {
        return [this] { return GlimmetActivityPolicy::forMode(mode); };
    }
};

struct TurtleKind {
    std::string name;
    // Makes the model with the given tuning into the turtle under test.
    std::function<void(TurtleUnderTest&, const SillyTurtleTuning&)> make;
    SillyTurtleTuning tuning;
};

inline std::vector<TurtleKind> allTurtleKinds() {
    return {
        {"doveva",
         [](TurtleUnderTest& t, const SillyTurtleTuning& tuning) {
             t.model = std::make_unique<DovevaModel>(tuning, t.policy(), t.wanderUnits(), t.systemUnits());
         },
         SillyTurtleTunings::doveva()},
        {"radov",
         [](TurtleUnderTest& t, const SillyTurtleTuning& tuning) {
             t.model = std::make_unique<RadovModel>(tuning, t.systemUnits());
         },
         SillyTurtleTunings::radov()},
        {"doredu",
         [](TurtleUnderTest& t, const SillyTurtleTuning& tuning) {
             t.model = std::make_unique<DoreduModel>(tuning, t.policy(), t.wanderUnits(), t.systemUnits());
         },
         SillyTurtleTunings::doredu()},
        {"vidaz",
         [](TurtleUnderTest& t, const SillyTurtleTuning& tuning) {
             t.model = std::make_unique<VidazModel>(tuning, t.policy(), t.wanderUnits(), t.systemUnits());
         },
         SillyTurtleTunings::vidaz()},
    };
}

// Steps in `step` increments for about `seconds`.
inline void advance(SillyTurtleModel& model, double seconds, double step = 0.01) {
    for (double t = 0; t < seconds - 1e-9; t += step) model.step(step);
}

// Steps until the predicate holds; the seconds it took, or -1 after `limit` seconds.
template <class Predicate>
double secondsUntil(SillyTurtleModel& model, Predicate done, double limit = 120, double step = 0.01) {
    double elapsed = 0;
    while (!done()) {
        if (elapsed > limit) return -1;
        model.step(step);
        elapsed += step;
    }
    return elapsed;
}

}  // namespace glimmets::testsupport

#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <memory>
#include <utility>

namespace glimmets::testsupport {

// A street fighter whose unit draws come from `draws` in turn (0.99 once they run out: no chance
// passes), whose walks go the way of `facing` and whose eyes stay open.
template <class Model, class Tuning>
struct ScriptedFighter {
    using State = decltype(std::declval<Model&>().state());

    std::shared_ptr<std::deque<double>> draws = std::make_shared<std::deque<double>>();
    std::shared_ptr<int> drawCount = std::make_shared<int>(0);
    double facing = 1;
    std::unique_ptr<Model> model;

    explicit ScriptedFighter(double walkFacing = 1, Tuning tuning = Tuning::standard()) : facing(walkFacing) {
        model = std::make_unique<Model>(
            tuning, [this] { return facing; }, [] { return 1000.0; },
            [d = draws, n = drawCount] {
                ++*n;
                if (d->empty()) return 0.99;
                const double value = d->front();
                d->pop_front();
                return value;
            });
    }
    void script(std::initializer_list<double> values) { draws->assign(values); }
    Model& operator*() { return *model; }
    Model* operator->() { return model.get(); }
    // Steps of `dt` until the state leaves `from` (at most `limit` seconds); the time it took.
    double until(State from, double dt = 0.01, double limit = 30) {
        double t = 0;
        while (model->state() == from && t < limit) {
            model->step(dt);
            t += dt;
        }
        return t;
    }
    // Into a combat pose the way the idle decision gets there (draws 0.99, 0.0, then the pose's).
    void enterCombat() {
        script({0.99, 0.0, 0.5});
        until(State::idle, 0.05);
        ASSERT_EQ(model->state(), State::combat);
    }
};

}  // namespace glimmets::testsupport

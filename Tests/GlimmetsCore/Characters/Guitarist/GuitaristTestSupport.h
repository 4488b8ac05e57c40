#pragma once

// A replayable random source and a hand-set monotonic clock for the Guitarist's suites.

#include "Characters/Guitarist/GuitaristModel.h"
#include "Foundation/GlimmetMonotonicClock.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <memory>
#include <vector>

namespace glimmets::guitaristtest {

inline constexpr double inf = std::numeric_limits<double>::infinity();
inline constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Hands out the queued values in order; running dry is a test fault (and gives 0.5).
struct ScriptedUnits {
    std::deque<double> values;
    int drawn = 0;

    UnitRandom source() {
        return [this] {
            ++drawn;
            if (values.empty()) {
                ADD_FAILURE() << "random source ran dry";
                return 0.5;
            }
            const double value = values.front();
            values.pop_front();
            return value;
        };
    }
};

// The monotonic clock reads `now` until the end of the test.
class ManualClock {
public:
    explicit ManualClock(double start = 100) : now_(std::make_shared<double>(start)) {
        GlimmetMonotonicClock::installSource([now = now_] { return *now; });
    }
    ~ManualClock() { GlimmetMonotonicClock::installSource({}); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    double now() const { return *now_; }
    void set(double time) { *now_ = time; }

private:
    std::shared_ptr<double> now_;
};

// A model facing right after a 2 s pause and a 20 s ambient mode; later draws come from `units`.
inline GuitaristModel makeModel(ScriptedUnits& units, GuitaristTuning tuning = {}) {
    units.values.insert(units.values.begin(), {0.8 / 2.3, 0.6, 0.9});
    GuitaristModel model(tuning, units.source());
    return model;
}

}  // namespace glimmets::guitaristtest

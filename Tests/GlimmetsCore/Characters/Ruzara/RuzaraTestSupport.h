#pragma once

#include "Characters/Ruzara/RuzaraModel.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>

namespace glimmets::ruzara_test {

inline constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
inline constexpr double infinity = std::numeric_limits<double>::infinity();

inline bool isIdle(const RuzaraModel& m) { return m.state() == RuzaraState::idle; }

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

// A dance tuning whose bridge follows every phrase and whose teleport cooldown outlasts the test.
inline RuzaraTuning bridgeEveryPhrase(double teleportCooldown = 2.5) {
    RuzaraTuning::Config config;
    config.danceMagicBridgeMinimumPhrases = 1;
    config.danceMagicBridgeMaximumPhrases = 1;
    config.teleport = RuzaraTeleportTuning(0.16, 0.22, teleportCooldown, 24, 56);
    return RuzaraTuning(config);
}

// Dances (reduced motion, every draw 0.99) until the first bridge, a phase blink, begins.
inline void danceIntoTeleport(RuzaraRig& rig) {
    rig->setReducedMotionEnabled(true);
    rig->setDanceModeEnabled(true);
    ASSERT_GT(rig.runUntil([](const RuzaraModel& m) { return m.teleportPhase().isActive(); }, 10), 0);
    ASSERT_EQ(rig->teleportPhase(), RuzaraTeleportPhase::disappearing(RuzaraTeleportReason::danceBridge));
}

}  // namespace glimmets::ruzara_test

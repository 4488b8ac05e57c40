// Ruzara's body: the clamped step, flight, walls and landing, idle and walk periods with the
// activity policy's pose cadence, Stand Still and window peeks.

#include "RuzaraTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace glimmets;
using ruzara_test::RuzaraRig;

namespace {

using S = RuzaraState;
using FC = GlimmetActivityFrequencyClass;
using ruzara_test::notANumber;

// The states Ruzara passes through, with the model time each began.
struct Transition {
    S state;
    double at;
};

// Steps the rig by a fixed dt and records each state change with the elapsed time after the step
// that caused it, so a recorded time can trail the real one by up to one dt; that is why callers
// allow 0.011 for 0.01 steps. The first entry is the starting state at time 0, and the loop may
// overshoot the requested seconds by one step.
std::vector<Transition> transitions(RuzaraRig& rig, double seconds, double dt = 0.01) {
    std::vector<Transition> seen{{rig->state(), 0}};
    double elapsed = 0;
    while (elapsed < seconds) {
        rig->step(dt);
        elapsed += dt;
        if (rig->state() != seen.back().state) seen.push_back({rig->state(), elapsed});
    }
    return seen;
}

}  // namespace

// Each step counts at most 0.05 s, and a negative or NaN delta counts as none. Gravity is 1700 per
// second squared and the move uses the speed after it: a delta of 0.2 counts as 0.05, giving a
// vertical speed of -85 and a move of -85 × 0.05 = -4.25.
TEST(RuzaraModel, StepClampsItsTimeAndIgnoresBrokenOnes) {
    struct Case {
        double delta, counted;
    };
    for (const Case& c : {Case{0.2, 0.05}, Case{0.05, 0.05}, Case{0.02, 0.02}, Case{-1, 0}, Case{notANumber, 0}}) {
        RuzaraRig rig;
        rig->release({300, 0});
        const DesktopPoint moved = rig->step(c.delta);
        EXPECT_NEAR(rig->velocity().y, -1700 * c.counted, 1e-9) << c.delta;
        EXPECT_NEAR(moved.y, -1700 * c.counted * c.counted, 1e-9) << c.delta;
    }
}

// Horizontal speed decays by the per-second drag factor raised to the step's time, and the move
// uses the decayed speed: 300 × 0.98^0.05 ≈ 299.70, which moves him about 14.98 in 0.05 s.
TEST(RuzaraModel, AThrowFliesUnderGravityAndAirDrag) {
    RuzaraRig rig;
    rig->release({300, 0});
    EXPECT_TRUE(rig->isAirborne());
    const DesktopPoint moved = rig->step(0.05);
    const double vx = 300 * std::pow(0.98, 0.05);
    EXPECT_NEAR(rig->velocity().y, -85, 1e-9);
    EXPECT_NEAR(rig->velocity().x, vx, 1e-9);
    EXPECT_NEAR(moved.x, vx * 0.05, 1e-9);
    EXPECT_NEAR(moved.y, -4.25, 1e-9);

    // A drag setting of 1.5 per second is expected to leave no horizontal speed at all after one
    // step.
    RuzaraTuning::Config config;
    config.airDragPerSecond = 1.5;
    RuzaraRig dragged{RuzaraTuning(config)};
    dragged->release({300, 0});
    dragged->step(0.05);
    EXPECT_EQ(dragged->velocity().x, 0);

    // The ceiling only cancels upward speed: the -85 fall survives it, while after the impulse the
    // positive vertical part goes to 0 and the horizontal 10 stays.
    dragged->hitCeiling();
    EXPECT_LT(dragged->velocity().y, 0) << "falling speed is kept at the ceiling";
    dragged->applyContactImpulse({10, 400});
    dragged->hitCeiling();
    EXPECT_EQ(dragged->velocity(), (DesktopPoint{10, 0}));
}

TEST(RuzaraModel, WeakImpulsesLeaveAStandingRuzaraAlone) {
    struct Case {
        double length;
        S after;
    };
    // 16 is the smallest impulse length that lifts an idle Ruzara into flight; 15.9 leaves him
    // idle.
    for (const Case& c : {Case{15.9, S::idle}, Case{16, S::flying}}) {
        RuzaraRig rig;
        rig->applyContactImpulse({0, c.length});
        EXPECT_EQ(rig->state(), c.after) << c.length;
    }
}

// A wall reverses a throw's horizontal speed, keeps 0.3 of it (200 becomes -60) and turns his
// facing. Idle or posing, he is left as he was; walking, he turns and keeps walking the new way.
TEST(RuzaraModel, SideWallsTurnHimAndBounceAThrow) {
    RuzaraRig rig;
    rig->release({200, 0});
    rig->hitHorizontalBoundary();
    EXPECT_NEAR(rig->velocity().x, -60, 1e-9);
    EXPECT_EQ(rig->facing(), -1);

    RuzaraRig standing;
    standing->hitHorizontalBoundary();
    EXPECT_EQ(standing->facing(), 1) << "idle: nothing";
    standing->startAction(RuzaraAction::clap);
    standing->hitHorizontalBoundary();
    EXPECT_EQ(standing->facing(), 1) << "posing: nothing";

    // Suppressed poses and Stand Still off let the idle period end in a walk; a positive result
    // from runUntil means the walk was reached.
    standing.policy.ambientFrequencyClass = FC::suppressed;
    standing->setStandStillEnabled(false);
    const double walkStarts = standing.runUntil([](const RuzaraModel& m) { return m.state() == S::walking; });
    ASSERT_GT(walkStarts, 0);
    standing->hitHorizontalBoundary();
    EXPECT_EQ(standing->facing(), -1);
    EXPECT_LT(standing->step(0.05).x, 0) << "walks the way he faces";
}

// land() acts only on a flight. Idle before the throw or walking afterwards, it changes nothing;
// after a throw it stops all motion, shows the landing pose and returns him to idle after 0.5 s.
TEST(RuzaraModel, LandingLastsHalfASecondAndOnlyEndsAFlight) {
    RuzaraRig rig;
    rig.policy.ambientFrequencyClass = FC::suppressed;
    rig->land();
    EXPECT_EQ(rig->state(), S::idle);
    rig->release({0, 100});
    rig->land();
    EXPECT_EQ(rig->state(), S::landing);
    EXPECT_EQ(rig->velocity(), (DesktopPoint{}));
    EXPECT_TRUE(rig->presentation().landing);
    EXPECT_NEAR(rig.runUntil([](const RuzaraModel& m) { return m.state() == S::idle; }), 0.5, 0.002);

    rig.runUntil([](const RuzaraModel& m) { return m.state() == S::walking; });
    rig->land();
    EXPECT_EQ(rig->state(), S::walking) << "a walking Ruzara does not land";
}

TEST(RuzaraModel, SuppressedActivityAlternatesIdleAndWalkWithoutPoses) {
    RuzaraRig rig;
    rig.policy.ambientFrequencyClass = FC::suppressed;
    const auto seen = transitions(rig, 30);
    ASSERT_GE(seen.size(), 8u);
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_NE(seen[i].state, S::personality);
        const double lasted = seen[i + 1].at - seen[i].at;
        EXPECT_NEAR(lasted, seen[i].state == S::walking ? 3.2 : 2.0, 0.011) << i;
    }
    EXPECT_NEAR(seen[1].at, 2.0, 0.011);
}

// Counts entries into walking before the first pose, giving up at 60 s: sparse waits through five
// walks, standard through two, and lively poses straight out of the first idle period.
TEST(RuzaraModel, PoseCadenceFollowsTheActivityClass) {
    struct Case {
        FC frequency;
        int walksBeforeFirstPose;
    };
    for (const Case& c : {Case{FC::sparse, 5}, Case{FC::standard, 2}, Case{FC::lively, 0}}) {
        RuzaraRig rig;
        rig.policy.ambientFrequencyClass = c.frequency;
        int walks = 0;
        double elapsed = 0;
        while (rig->state() != S::personality && elapsed < 60) {
            const S before = rig->state();
            rig->step(0.01);
            elapsed += 0.01;
            if (before != S::walking && rig->state() == S::walking) ++walks;
        }
        EXPECT_EQ(rig->state(), S::personality) << static_cast<int>(c.frequency);
        EXPECT_EQ(walks, c.walksBeforeFirstPose) << static_cast<int>(c.frequency);
    }
}

TEST(RuzaraModel, LivelyPosesEveryIdlePeriodOutsideTheCooldown) {
    RuzaraRig rig;
    rig.policy.ambientFrequencyClass = FC::lively;
    rig.units.fallback = 0.1;  // every beat a magic flourish
    const auto seen = transitions(rig, 60);
    // With no pose yet the gap counts as 1e9, so the first idle period has to end in a pose.
    std::optional<double> lastPose;
    int poses = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        if (seen[i - 1].state != S::idle) continue;
        // An idle period just ended: a pose exactly when the cooldown since the last one ran out.
        const double sinceLastPose = lastPose ? seen[i].at - *lastPose : 1e9;
        // Gaps within 0.02 of the 12 s cooldown are skipped, because stepping by 0.01 can land on
        // either side of it.
        if (std::abs(sinceLastPose - 12) < 0.02) continue;
        EXPECT_EQ(seen[i].state, sinceLastPose > 12 ? S::personality : S::walking) << "at " << seen[i].at;
        if (seen[i].state == S::personality) {
            lastPose = seen[i].at;
            ++poses;
        }
    }
    EXPECT_GE(poses, 3);
    EXPECT_NEAR(seen[1].at, 2, 0.011);
    EXPECT_EQ(seen[1].state, S::personality);
}

// Stand Still keeps an idle Ruzara idle for 10 s with no ground motion, and drops a walking one
// straight back to idle. In flight it zeroes his velocity but leaves him flying.
TEST(RuzaraModel, StandStillHoldsHimInPlace) {
    RuzaraRig rig;
    rig.policy.ambientFrequencyClass = FC::suppressed;
    rig->setStandStillEnabled(true);
    rig.run(10);
    EXPECT_EQ(rig->state(), S::idle);
    EXPECT_FALSE(rig->wantsGroundMotion());

    rig->setStandStillEnabled(false);
    rig.runUntil([](const RuzaraModel& m) { return m.state() == S::walking; });
    EXPECT_TRUE(rig->wantsGroundMotion());
    rig->setStandStillEnabled(true);
    EXPECT_EQ(rig->state(), S::idle);

    rig->release({100, 300});
    rig->setStandStillEnabled(false);
    rig->setStandStillEnabled(true);
    EXPECT_EQ(rig->state(), S::flying);
    EXPECT_EQ(rig->velocity(), (DesktopPoint{}));
}

TEST(RuzaraModel, APeekWhileWalkingStopsHimAtTheNextStep) {
    RuzaraRig rig;
    rig.policy.ambientFrequencyClass = FC::suppressed;
    rig.runUntil([](const RuzaraModel& m) { return m.state() == S::walking; });
    rig.run(1.0);
    EXPECT_EQ(rig->walkFrame(), 6) << "Int(1.0 / 0.16) modulo 7";
    // The peek turns him toward -1 and stops ground motion at once, but the state only changes at
    // the next step, which moves nothing and resets the walk frame.
    rig->presentWindowPeek(WindowPeekPose::top, -1);
    EXPECT_EQ(rig->state(), S::walking);
    EXPECT_EQ(rig->facing(), -1);
    EXPECT_FALSE(rig->wantsGroundMotion());
    EXPECT_FALSE(rig->canBeginAction());
    EXPECT_EQ(rig->step(0.05), (DesktopPoint{}));
    EXPECT_EQ(rig->state(), S::idle);
    EXPECT_EQ(rig->walkFrame(), 0);
    rig.run(10);
    EXPECT_EQ(rig->state(), S::idle) << "a peeking Ruzara holds still";

    rig->clearWindowPeek();
    EXPECT_TRUE(rig->canBeginAction());
}

TEST(RuzaraModel, AnswersTheHostFromItsState) {
    struct Case {
        const char* name;
        std::optional<double> facing;
        double draw;
        double expected;
    };
    // An explicit facing of 0 or more faces right and a negative one faces left; with none given,
    // the drawn value picks left below 0.5 and right from 0.5 up.
    for (const Case& c : {Case{"draw below 0.5", std::nullopt, 0.3, -1}, Case{"draw 0.5", std::nullopt, 0.5, 1},
                          Case{"given 0", 0.0, 0.3, 1}, Case{"given negative", -0.1, 0.9, -1}}) {
        const RuzaraModel model(RuzaraTuning(), c.facing, nullptr, [&] { return c.draw; });
        EXPECT_EQ(model.facing(), c.expected) << c.name;
    }

    // A fresh rig is in the idle class yet presents the landing flag. A clap makes him active; a
    // grab makes him held and realtime and clears the landing presentation. faceToward with 0
    // keeps the facing he already has.
    RuzaraRig rig;
    EXPECT_TRUE(rig->presentation().landing);
    EXPECT_EQ(rig->simulationActivityClass(), GlimmetActivityClass::idle);
    EXPECT_TRUE(rig->usesPointerMicroPhysics());
    rig->startAction(RuzaraAction::clap);
    EXPECT_EQ(rig->simulationActivityClass(), GlimmetActivityClass::active);
    rig->grab();
    EXPECT_TRUE(rig->isHeld());
    EXPECT_FALSE(rig->presentation().landing);
    EXPECT_EQ(rig->presentation().landingProgress, 0);
    EXPECT_EQ(rig->simulationActivityClass(), GlimmetActivityClass::realtime);
    EXPECT_FALSE(rig->canBeginAction());
    rig->faceToward(-3);
    EXPECT_EQ(rig->facing(), -1);
    rig->faceToward(0);
    EXPECT_EQ(rig->facing(), -1);
    EXPECT_EQ(rig->pointerRivalryPhase(), RuzaraPointerRivalryPhase::clear);
}

#include "Hosting/GlimmetHostTick.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace glimmets;

namespace {

constexpr double frame = 1.0 / 60.0;

// Feeds frames of 1/60 s to one creature of the class and returns the frame numbers (1-based) on
// which it stepped, with the deltas it got.
struct Run {
    std::vector<int> steppedFrames;
    std::vector<double> deltas;
};

Run runFrames(GlimmetActivityClass activityClass, int frames) {
    const double interval = GlimmetSimulationCadence{activityClass}.minSimulationInterval();
    Run run;
    double accumulated = 0;
    for (int i = 1; i <= frames; ++i) {
        const auto decision = GlimmetHostTick::simulationStepDecision(frame, accumulated, interval, false);
        accumulated = decision.nextAccumulated;
        if (decision.shouldStep) {
            run.steppedFrames.push_back(i);
            run.deltas.push_back(decision.stepDelta);
        }
    }
    return run;
}

}  // namespace

TEST(GlimmetSimulationCadence, MinimumIntervalPerClass) {
    EXPECT_EQ(GlimmetSimulationCadence{GlimmetActivityClass::realtime}.minSimulationInterval(), 0.0);
    EXPECT_EQ(GlimmetSimulationCadence{GlimmetActivityClass::active}.minSimulationInterval(), 1.0 / 30.0);
    EXPECT_EQ(GlimmetSimulationCadence{GlimmetActivityClass::idle}.minSimulationInterval(), 0.1);
    EXPECT_EQ(GlimmetSimulationCadence{GlimmetActivityClass::sleeping}.minSimulationInterval(), 0.5);
}

TEST(GlimmetSimulationCadence, CountsFramesExactlyAtSixtyHertz) {
    const auto realtime = runFrames(GlimmetActivityClass::realtime, 4);
    EXPECT_EQ(realtime.steppedFrames, (std::vector<int>{1, 2, 3, 4}));
    for (double d : realtime.deltas) EXPECT_EQ(d, frame);

    // Two sixtieths sum to exactly the double nearest 1/30: every second frame.
    const auto active = runFrames(GlimmetActivityClass::active, 6);
    EXPECT_EQ(active.steppedFrames, (std::vector<int>{2, 4, 6}));
    for (double d : active.deltas) EXPECT_EQ(d, 1.0 / 30.0);

    // Six sixtieths fall just short of 0.1, thirty just short of 0.5: the seventh and 31st frames.
    const auto idle = runFrames(GlimmetActivityClass::idle, 14);
    EXPECT_EQ(idle.steppedFrames, (std::vector<int>{7, 14}));
    const auto sleeping = runFrames(GlimmetActivityClass::sleeping, 62);
    EXPECT_EQ(sleeping.steppedFrames, (std::vector<int>{31, 62}));
}

TEST(GlimmetSimulationCadence, StepDecisionCarriesClampsAndForces) {
    using GlimmetHostTick::simulationStepDecision;
    // A long frame counts as 0.05 s; the sleeper gets everything it gathered.
    EXPECT_EQ(simulationStepDecision(1.0, 0.48, 0.5, false), (GlimmetSimulationStepDecision{true, 0.48 + 0.05, 0}));
    // Not yet: the whole clamped delta is carried.
    EXPECT_EQ(simulationStepDecision(0.01, 0.2, 0.5, false), (GlimmetSimulationStepDecision{false, 0, 0.2 + 0.01}));
    // Zero and negative deltas add nothing, yet an accumulator that already reached the interval steps.
    EXPECT_EQ(simulationStepDecision(0, 0.5, 0.5, false), (GlimmetSimulationStepDecision{true, 0.5, 0}));
    EXPECT_EQ(simulationStepDecision(-1, 0.3, 0.5, false), (GlimmetSimulationStepDecision{false, 0, 0.3}));
    // Forced (dragged, magnet-held, …): steps at once with what was left over plus the frame.
    EXPECT_EQ(simulationStepDecision(frame, 0.02, 0.5, true), (GlimmetSimulationStepDecision{true, 0.02 + frame, 0}));
}

TEST(GlimmetSimulationCadence, NonFiniteDeltaCountsAsZeroSoAThrottledCreatureKeepsStepping) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(GlimmetHostTick::clampedDeltaTime(nan), 0.0);
    EXPECT_EQ(GlimmetHostTick::clampedDeltaTime(inf), 0.0);
    EXPECT_EQ(GlimmetHostTick::clampedDeltaTime(-inf), 0.0);

    // One bad frame in the middle of an idle creature's frames costs nothing and poisons nothing.
    double accumulated = 0;
    int steps = 0;
    for (int i = 1; i <= 15; ++i) {
        const double delta = i == 3 ? nan : frame;
        const auto decision = GlimmetHostTick::simulationStepDecision(delta, accumulated, 0.1, false);
        accumulated = decision.nextAccumulated;
        EXPECT_FALSE(std::isnan(accumulated));
        if (decision.shouldStep) ++steps;
    }
    EXPECT_EQ(steps, 2);  // the frames of 1/60 s still add up: stepped on frames 8 and 15
}

TEST(GlimmetHostTick, ClampAndPredicates) {
    EXPECT_EQ(GlimmetHostTick::clampedDeltaTime(0.02), 0.02);
    EXPECT_EQ(GlimmetHostTick::clampedDeltaTime(0.05), 0.05);
    EXPECT_EQ(GlimmetHostTick::clampedDeltaTime(0.0501), 0.05);

    EXPECT_TRUE(GlimmetHostTick::shouldApplySimulationFrame({1e-6, 0}, false, false, false));
    EXPECT_FALSE(GlimmetHostTick::shouldApplySimulationFrame({1e-7, 0}, false, false, false));
    EXPECT_TRUE(GlimmetHostTick::shouldApplySimulationFrame({0, 0}, true, false, false));
    EXPECT_TRUE(GlimmetHostTick::shouldApplySimulationFrame({0, 0}, false, true, false));
    EXPECT_TRUE(GlimmetHostTick::shouldApplySimulationFrame({0, 0}, false, false, true));

    EXPECT_TRUE(GlimmetHostTick::shouldReportHorizontalBoundary(-1, true));
    EXPECT_FALSE(GlimmetHostTick::shouldReportHorizontalBoundary(1, true));
    EXPECT_TRUE(GlimmetHostTick::shouldReportHorizontalBoundary(1, false));
    EXPECT_FALSE(GlimmetHostTick::shouldReportHorizontalBoundary(-1, false));
    EXPECT_FALSE(GlimmetHostTick::shouldReportHorizontalBoundary(0, true));
    EXPECT_FALSE(GlimmetHostTick::shouldReportHorizontalBoundary(0, false));
}

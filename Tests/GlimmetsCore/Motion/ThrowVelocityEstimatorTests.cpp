/*
 * Checks two pieces of pointer handling. The first is a velocity estimator that keeps timestamped
 * positions in a bounded ring and drops samples that are older than its window, measured from the
 * newest sample. It divides the newest-minus-oldest displacement by their time gap, scales the
 * result by a multiplier and then caps the speed. The second is a press/drag gate that reports
 * waiting until the pointer is at least 4 points from the press point, then began with the press
 * point as anchor, then dragging. The last test feeds the gate's began phase into the estimator's
 * reset.
 */
#include "Motion/GlimmetPressDragGate.h"
#include "Motion/ThrowVelocityEstimator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace glimmets;

namespace {
// The three values are the sample window in seconds, the speed cap in points per second and the
// multiplier applied before the cap, as the diagonal and cannon tests below work out.
constexpr ThrowTuning kCreatureTuning{0.12, 1500, 1};
constexpr ThrowTuning kCannonTuning{0.12, 520, 0.55};

// A straight drag along x from 0 to `distance` points in `duration` seconds, sampled every `step` seconds.
ThrowVelocityEstimator dragAlongX(ThrowTuning tuning, double distance, double duration, int steps) {
    ThrowVelocityEstimator estimator(tuning);
    estimator.reset({0, 0}, 0);
    for (int i = 1; i <= steps; ++i) {
        // Sample i lands at duration·i/steps, so the last one is at exactly duration, and the raw
        // estimate is distance / duration whatever the step count.
        const double t = duration * i / steps;
        estimator.append({distance * i / steps, 0}, t);
    }
    return estimator;
}
}  // namespace

// An estimate needs two samples with a positive time gap. No samples, one sample, equal timestamps
// and a newer sample stamped earlier all give zero.
TEST(ThrowVelocityEstimator, DegenerateSampleListsGiveZero) {
    ThrowVelocityEstimator estimator(kCreatureTuning);
    EXPECT_EQ(estimator.estimate(), (DesktopPoint{0, 0}));
    estimator.reset({10, 10}, 1);
    EXPECT_EQ(estimator.estimate(), (DesktopPoint{0, 0}));
    estimator.append({50, 10}, 1);  // same timestamp
    EXPECT_EQ(estimator.estimate(), (DesktopPoint{0, 0}));
    estimator.reset({10, 10}, 1);
    estimator.append({50, 10}, 0.95);  // clock went backwards
    EXPECT_EQ(estimator.estimate(), (DesktopPoint{0, 0}));
}

TEST(ThrowVelocityEstimator, UsesOnlyOldestAndNewestSample) {
    ThrowVelocityEstimator estimator(kCreatureTuning);
    estimator.reset({0, 0}, 0);
    estimator.append({30, 0}, 0.05);
    estimator.append({60, 0}, 0.10);
    // (60 − 0) / (0.10 − 0) = 600. The second run shows the middle sample is ignored rather than
    // averaged in.
    EXPECT_EQ(estimator.estimate(), (DesktopPoint{600, 0}));

    estimator.reset({0, 0}, 0);
    estimator.append({500, -300}, 0.05);  // a wild middle sample does not enter
    estimator.append({60, 0}, 0.10);
    EXPECT_EQ(estimator.estimate(), (DesktopPoint{600, 0}));
}

TEST(ThrowVelocityEstimator, SpeedIsBoundedKeepingDirection) {
    // 200 points in 0.1 s is 2000 points per second, which the cap of 1500 shortens along x.
    const DesktopPoint straight = dragAlongX(kCreatureTuning, 200, 0.1, 5).estimate();
    EXPECT_NEAR(straight.x, 1500, 1e-9);
    EXPECT_NEAR(straight.y, 0, 1e-9);

    ThrowVelocityEstimator diagonal(kCreatureTuning);
    diagonal.reset({0, 0}, 0);
    diagonal.append({120, -160}, 0.1);  // raw (1200, -1600), speed 2000
    // The cap scales both components by 1500 / 2000 = 0.75, so the direction is kept: 1200·0.75 =
    // 900 and −1600·0.75 = −1200.
    EXPECT_NEAR(diagonal.estimate().x, 900, 1e-9);
    EXPECT_NEAR(diagonal.estimate().y, -1200, 1e-9);
}

TEST(ThrowVelocityEstimator, CannonMultiplierAppliesBeforeTheBound) {
    // 600·0.55 = 330 is under the 520 cap. The multiplier and the cap act on the signed vector, so
    // the leftward drag gives −520.
    EXPECT_NEAR(dragAlongX(kCannonTuning, 60, 0.1, 2).estimate().x, 330, 1e-9);   // raw 600
    EXPECT_NEAR(dragAlongX(kCannonTuning, 100, 0.1, 2).estimate().x, 520, 1e-9);  // raw 1000 -> 550 -> 520
    EXPECT_NEAR(dragAlongX(kCannonTuning, -100, 0.1, 2).estimate().x, -520, 1e-9);
}

TEST(ThrowVelocityEstimator, SampleExactlyAtTheWindowEdgeStays) {
    ThrowVelocityEstimator atEdge(kCreatureTuning);
    atEdge.reset({0, 0}, 0);
    // Measured from the newest time 0.12, the sample at 0 is exactly one window old and is kept,
    // so the estimate uses it: 24 / 0.12 = 200.
    atEdge.append({6, 0}, 0.06);
    atEdge.append({24, 0}, 0.12);
    EXPECT_NEAR(atEdge.estimate().x, 200, 1e-9);  // from the sample at 0
    EXPECT_EQ(atEdge.sampleCount(), 3u);

    ThrowVelocityEstimator pastEdge(kCreatureTuning);
    pastEdge.reset({0, 0}, 0);
    pastEdge.append({6, 0}, 0.06);
    // One nanosecond more pushes the sample at 0 out of the window, so the estimate runs from
    // 0.06: (24 − 6) / 0.06 = 300. The looser tolerance absorbs the 1e-9 in the divisor.
    pastEdge.append({24, 0}, 0.12 + 1e-9);
    EXPECT_NEAR(pastEdge.estimate().x, 300, 1e-4);  // from the sample at 0.06
    EXPECT_EQ(pastEdge.sampleCount(), 2u);
}

TEST(ThrowVelocityEstimator, PrunesByTimestampNotByPosition) {
    ThrowVelocityEstimator estimator(kCreatureTuning);
    estimator.reset({0, 0}, 0.10);
    // Against the newest time 0.20, the sample at 0.10 is 0.10 old and stays, while the one at 0.0
    // is 0.20 old and goes even though it is not at the front. The estimate is (20 − 0) / (0.20 −
    // 0.10) = 200.
    estimator.append({5, 0}, 0.0);  // out of order, sits in the middle of the list
    estimator.append({20, 0}, 0.20);
    EXPECT_EQ(estimator.sampleCount(), 2u);
    EXPECT_NEAR(estimator.estimate().x, 200, 1e-9);
}

TEST(ThrowVelocityEstimator, RingKeepsTheNewestSamplesWhenFull) {
    // A huge window and cap leave the ring's capacity as the only thing that drops samples.
    ThrowVelocityEstimator estimator(1e9, 1e12, 1);
    ASSERT_EQ(estimator.capacity(), ThrowVelocityEstimator::maximumCapacity);
    const int total = static_cast<int>(estimator.capacity()) + 10;
    estimator.reset({0, 0}, 0);
    // Together with the reset sample this writes capacity + 10 samples at x = i² and t = i·0.001.
    // The ring keeps i = 10 … total − 1, exactly capacity of them.
    for (int i = 1; i < total; ++i) estimator.append({double(i) * i, 0}, i * 0.001);
    EXPECT_EQ(estimator.sampleCount(), estimator.capacity());
    const double first = 10, last = total - 1;
    // (last² − first²) / ((last − first)·0.001) equals (last + first) / 0.001, the slope between
    // the oldest and newest kept samples.
    EXPECT_NEAR(estimator.estimate().x, (last * last - first * first) / ((last - first) * 0.001), 1e-3);
}

// The fastest pointers report 8000 times a second: the throw still measures the whole 0.12 s window
// (a pointer that speeds up shows the difference), for both tunings in use.
TEST(ThrowVelocityEstimator, An8kHzPointerKeepsTheWholeWindow) {
    for (const double window : {kCreatureTuning.sampleWindow, kCannonTuning.sampleWindow}) {
        ThrowVelocityEstimator estimator(window, 1e6, 1);
        // A 0.12 s window at 8000 reports a second spans 960 intervals, so 961 samples must fit.
        EXPECT_GE(estimator.capacity(), static_cast<std::size_t>(window * 8000) + 1);
        const int reports = 2400;  // 0.3 s
        estimator.reset({0, 0}, 0);
        for (int i = 1; i <= reports; ++i) {
            const double t = i / 8000.0;
            estimator.append({1000 * t * t, 0}, t);
        }
        // 2400 reports cover 0.3 s, longer than the window, so pruning holds the count near 961.
        EXPECT_NEAR(static_cast<double>(estimator.sampleCount()), window * 8000 + 1, 1);
        // x = 1000 t²: the mean speed over [0.18, 0.3] s.
        EXPECT_NEAR(estimator.estimate().x, 1000 * (2 * 0.3 - window), 0.5);
    }
}

TEST(ThrowVelocityEstimator, NonFiniteInputsNeverGrowTheListOrLeakIntoTheVelocity) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    ThrowVelocityEstimator estimator(kCreatureTuning);
    estimator.reset({0, 0}, 0);
    // A NaN timestamp must neither grow the list past capacity nor produce a velocity from a NaN
    // time gap.
    for (int i = 0; i < 1000; ++i) estimator.append({1, 1}, nan);
    EXPECT_LE(estimator.sampleCount(), estimator.capacity());
    EXPECT_EQ(estimator.estimate(), (DesktopPoint{0, 0}));

    estimator.reset({0, 0}, 0);
    // A non-finite coordinate would give a non-finite velocity, and the test expects zero instead.
    estimator.append({inf, 0}, 0.05);
    EXPECT_EQ(estimator.estimate(), (DesktopPoint{0, 0}));
    estimator.reset({0, 0}, 0);
    estimator.append({nan, 3}, 0.05);
    EXPECT_EQ(estimator.estimate(), (DesktopPoint{0, 0}));
}

TEST(GlimmetPressDragGate, BecomesADragAtExactlyFourPoints) {
    GlimmetPressDragGate gate;
    gate.recordPress({100, 100});
    // 103.99 is 3.99 from the press, still under 4. (100, 96) is exactly 4 away and begins the
    // drag, anchored at the press point rather than the current point.
    EXPECT_EQ(gate.update({103.99, 100}), GlimmetPressDragGate::Phase::waiting());
    EXPECT_EQ(gate.update({100, 96}), GlimmetPressDragGate::Phase::began({100, 100}));  // exactly 4 points
    // Once dragging, any position stays dragging, even the press point itself.
    EXPECT_EQ(gate.update({500, 500}), GlimmetPressDragGate::Phase::dragging());
    EXPECT_EQ(gate.update({100, 100}), GlimmetPressDragGate::Phase::dragging());
    // end() returns false after a drag and puts the gate back into its default state. A later
    // update without a new press therefore only waits.
    EXPECT_FALSE(gate.end());
    EXPECT_EQ(gate, GlimmetPressDragGate{});
    EXPECT_EQ(gate.update({200, 200}), GlimmetPressDragGate::Phase::waiting());
}

TEST(GlimmetPressDragGate, DistanceIsMeasuredFromThePressPoint) {
    GlimmetPressDragGate gate;
    gate.recordPress({0, 0});
    // Many small waiting steps do not move the anchor.
    for (double x : {1.0, 2.0, 3.0, 3.9}) EXPECT_EQ(gate.update({x, 0}), GlimmetPressDragGate::Phase::waiting());
    // The farthest point was 3.9 from the press, so no drag began and end() reports a click.
    EXPECT_TRUE(gate.end());  // a click
    EXPECT_EQ(gate.update({10, 0}), GlimmetPressDragGate::Phase::waiting());
}

TEST(GlimmetPressDragGate, PhaseEqualityComparesTheAnchorOnlyForBegan) {
    EXPECT_NE(GlimmetPressDragGate::Phase::began({1, 2}), GlimmetPressDragGate::Phase::began({1, 3}));
    EXPECT_NE(GlimmetPressDragGate::Phase::began({0, 0}), GlimmetPressDragGate::Phase::waiting());
    EXPECT_NE(GlimmetPressDragGate::Phase::waiting(), GlimmetPressDragGate::Phase::dragging());
}

TEST(GlimmetPressDragGate, NoPressAndNonFinitePointsStayWaiting) {
    GlimmetPressDragGate gate;
    EXPECT_EQ(gate.update({50, 50}), GlimmetPressDragGate::Phase::waiting());
    gate.recordPress({0, 0});
    // A NaN coordinate gives a NaN distance, which never reaches the threshold, so the press still
    // ends as a click.
    EXPECT_EQ(gate.update({std::numeric_limits<double>::quiet_NaN(), 0}), GlimmetPressDragGate::Phase::waiting());
    EXPECT_TRUE(gate.end());
}

// The view's order of calls: the throw's samples start where the drag crossed the threshold.
TEST(GlimmetPressDragGate, DrivesTheEstimatorFromTheThresholdCrossing) {
    GlimmetPressDragGate gate;
    ThrowVelocityEstimator estimator(kCreatureTuning);
    auto drag = [&](DesktopPoint p, double t) {
        const auto phase = gate.update(p);
        // Waiting updates are dropped, so the slow wobble at 0.5 s never reaches the estimator.
        if (phase.kind == GlimmetPressDragGate::Phase::Kind::waiting) return;
        // On began, the samples restart at the anchor, stamped with the crossing time, and the
        // crossing point is appended at that same time.
        if (phase.kind == GlimmetPressDragGate::Phase::Kind::began) estimator.reset(phase.anchor, t);
        estimator.append(p, t);
    };
    // This reset is replaced by the one made at the threshold crossing.
    estimator.reset({0, 0}, 0);
    gate.recordPress({0, 0});
    drag({2, 0}, 0.5);   // a slow wobble before the drag
    drag({4, 0}, 1.0);   // drag begins; samples restart at the anchor at t = 1.0
    drag({34, 0}, 1.05);
    ASSERT_FALSE(gate.end());
    // The estimator does not depend on the gate, so a sample can still be added after end().
    estimator.append({64, 0}, 1.10);
    // The oldest sample is the anchor (0, 0) at 1.0 and the newest is (64, 0) at 1.10, giving 64 /
    // 0.10 = 640, which is under the 1500 cap.
    EXPECT_NEAR(estimator.estimate().x, 640, 1e-6);
}

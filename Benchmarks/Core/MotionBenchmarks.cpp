/*
 * Times the per-event and per-frame motion helpers: the throw velocity estimator fed at 1 kHz and
 * 8 kHz, pointer micro-physics sampled at 60 Hz, the secondary-motion spring both driven and left
 * at rest, and pair assignment over seeded random distance matrices. Each benchmark keeps its
 * object across iterations and advances time by a fixed step per iteration, so state carries from
 * one call to the next.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "Motion/GlimmetPairAssignment.h"
#include "Motion/GlimmetPointerMicroPhysicsTracker.h"
#include "Motion/SecondaryMotionSolver.h"
#include "Motion/ThrowVelocityEstimator.h"

using namespace glimmets;

namespace {

// One mouse-dragged event at 1 kHz: append, prune and estimate.
void BM_ThrowVelocityEstimatorDragEvent(benchmark::State& state) {
    // With the 0.12 s window implied by the 8 kHz case, this window holds 0.12 × 1000 + 1 = 121
    // samples.
    ThrowVelocityEstimator estimator(0.12, 1500, 1);
    estimator.reset({0, 0}, 0);
    double t = 0;
    for (auto _ : state) {
        t += 0.001;
        // The point moves along one straight line at (900, 300) per unit of t, so each append
        // extends the same path.
        estimator.append({t * 900, t * 300}, t);
        benchmark::DoNotOptimize(estimator.estimate());
    }
}
BENCHMARK(BM_ThrowVelocityEstimatorDragEvent);

// The same at 8 kHz, the fastest pointers: the window holds 961 samples.
void BM_ThrowVelocityEstimatorDragEvent8kHz(benchmark::State& state) {
    ThrowVelocityEstimator estimator(0.12, 1500, 1);
    estimator.reset({0, 0}, 0);
    double t = 0;
    for (auto _ : state) {
        // 0.12 s × 8000 Hz = 960 intervals, hence the 961 samples.
        t += 1.0 / 8000;
        estimator.append({t * 900, t * 300}, t);
        benchmark::DoNotOptimize(estimator.estimate());
    }
}
BENCHMARK(BM_ThrowVelocityEstimatorDragEvent8kHz);

void BM_PointerMicroPhysicsSample(benchmark::State& state) {
    GlimmetPointerMicroPhysicsTracker tracker(GlimmetPointerMicroPhysicsTuning(0.001, 0.25, 1600, 6000, 0.45));
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60;
        // fmod wraps x into [0, 1000): at t = 2 s x returns to 0, so every 120 frames the pointer
        // jumps back amid otherwise steady motion.
        benchmark::DoNotOptimize(tracker.sample({std::fmod(t * 500, 1000), 300}, t, 1));
    }
}
BENCHMARK(BM_PointerMicroPhysicsSample);

// One frame of an awake spring (two sub-steps); the drive flips so that it never sleeps.
void BM_SecondaryMotionStepAwake(benchmark::State& state) {
    const SecondaryMotionProfile profile(0, 200, 20, 1, 1, 10, 100, 0.01, 0.01, 0.1);
    SecondaryMotionState link = SecondaryMotionState::atRest(profile);
    double drive = 400;
    for (auto _ : state) {
        // Negating the drive each frame (400, then −400, …) keeps the stimulus changing, so the
        // spring never comes to rest.
        drive = -drive;
        benchmark::DoNotOptimize(SecondaryMotionSolver::step(link, profile, SecondaryMotionStimulus(0, drive, 0), 1.0 / 60));
    }
}
BENCHMARK(BM_SecondaryMotionStepAwake);

void BM_SecondaryMotionStepAsleep(benchmark::State& state) {
    const SecondaryMotionProfile profile(0, 200, 20, 1, 1, 10, 100, 0.01, 0.01, 0.1);
    // Starting at rest and given no stimulus, every step measures the at-rest path.
    SecondaryMotionState link = SecondaryMotionState::atRest(profile);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SecondaryMotionSolver::step(link, profile, SecondaryMotionStimulus::none, 1.0 / 60));
    }
}
BENCHMARK(BM_SecondaryMotionStepAsleep);

GlimmetPairAssignment::DistanceMatrix squareMatrix(int size) {
    // The fixed seed gives every run the same matrix; distances in [0, 700) fall on both sides of
    // the 520 passed below.
    std::mt19937 generator(42);
    std::uniform_real_distribution<double> distance(0, 700);
    GlimmetPairAssignment::DistanceMatrix m(static_cast<std::size_t>(size));
    for (auto& row : m) {
        // Each of the size rows gets size columns, making a square matrix.
        for (int c = 0; c < size; ++c) row.push_back(distance(generator));
    }
    return m;
}

// Candidates per side; the maximum distance is the survivor-zombie one.
void BM_PairAssignmentOptimal(benchmark::State& state) {
    const auto m = squareMatrix(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(GlimmetPairAssignment::optimal(m, 520));
}
// Sizes 2, 6, 8 and 32 candidates per side.
BENCHMARK(BM_PairAssignmentOptimal)->Arg(2)->Arg(6)->Arg(8)->Arg(32);

// The exhaustive search alone, for comparison just past the bound.
void BM_PairAssignmentExhaustive(benchmark::State& state) {
    const auto m = squareMatrix(static_cast<int>(state.range(0)));
    // Sizes 6, 7 and 8 are timed in microseconds.
    for (auto _ : state) benchmark::DoNotOptimize(GlimmetPairAssignment::detail::exhaustive(m, 520));
}
BENCHMARK(BM_PairAssignmentExhaustive)->Arg(6)->Arg(7)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

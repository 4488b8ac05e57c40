// The Silly Turtles' per-frame work: the host steps the model and applies it to Vidaz's view, which
// compares a small presentation value and repaints only when it changed. Goal: a model step under 1 µs,
// constant work and no allocation (the "allocs/iter" counter shows it), through walks, beats and chains.

#include "Characters/SillyTurtles/SillyTurtleMakers.h"
#include "Characters/SillyTurtles/VidazView.h"
#include "AllocationCounting.h"
#include "BenchmarkApplication.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

using namespace glimmets;

namespace {

void ensureApplication() { benchmarks::benchmarkApplication(); }

// Lines are made only while walking speech is on, so it stays off here, as it is by default.
template <class Model>
void stepsWithoutAllocating(benchmark::State& state, Model& model) {
    for (int warm = 0; warm < 4000; ++warm) model.step(1.0 / 60);
    const std::size_t before = allocationCount.load();
    for (auto _ : state) benchmark::DoNotOptimize(model.step(1.0 / 60));
    const std::size_t allocations = allocationCount.load() - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) state.SkipWithError("the model step allocated");
}

GlimmetActivityPolicy playful() { return GlimmetActivityPolicy::forMode(GlimmetActivityMode::playful); }

// Draws that accept every wander chance: beats and chains come as often as the cooldown allows.
double eager() { return 0.0; }

void BM_VidazModelStep(benchmark::State& state) {
    VidazModel model(SillyTurtleTunings::vidaz(), &playful, &eager, &eager);
    stepsWithoutAllocating(state, model);
}
BENCHMARK(BM_VidazModelStep);

void BM_DovevaModelStepWithReadingSequences(benchmark::State& state) {
    DovevaModel model(SillyTurtleTunings::doveva(), &playful, &eager, &eager);
    stepsWithoutAllocating(state, model);
}
BENCHMARK(BM_DovevaModelStepWithReadingSequences);

void BM_RadovModelStepInStandStill(benchmark::State& state) {
    RadovModel model(SillyTurtleTunings::radov(), &eager);
    model.setStandStillEnabled(true);
    stepsWithoutAllocating(state, model);
}
BENCHMARK(BM_RadovModelStepInStandStill);

// A step and an apply to the view that changes nothing visible.
void BM_VidazStepAndUnchangedApply(benchmark::State& state) {
    ensureApplication();
    VidazView view(std::make_unique<PlaceholderVidazRenderer>());
    VidazModel model(SillyTurtleTunings::vidaz(), &playful, &eager, &eager);
    model.setStandStillEnabled(true);
    for (int warm = 0; warm < 100; ++warm) model.step(1.0 / 60);
    view.applyBehavior(model);
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        model.step(1.0 / 600);
        view.applyBehavior(model);
    }
    const std::size_t allocations = allocationCount.load() - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VidazStepAndUnchangedApply);

}  // namespace

// Vovad's frame path: a model step at 60 Hz through his free life (idles, walks, ambient and combat poses,
// attacks and blocks), a step with the view applying the model when nothing changed (held on guard), and
// the view applying an unchanged model. Goal: a step plus an unchanged apply under 1 µs, without
// allocating (the "allocs/iter" counter shows it).

#include "Characters/NeonGauntlet/VovadView.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;

void BM_VovadStep(benchmark::State& state) {
    VovadModel model;
    runCountingAllocations(state, [&] { benchmark::DoNotOptimize(model.step(1.0 / 60)); });
}
BENCHMARK(BM_VovadStep);

void BM_VovadStepAndUnchangedApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    VovadModel model;
    model.beginFightControl(VovadCombatPose::orthodoxGuard, 1);
    VovadView view(nullptr, std::make_unique<PlaceholderVovadRenderer>());
    view.applyBehavior(model);
    runCountingAllocations(state, [&] {
        benchmark::DoNotOptimize(model.step(1.0 / 60));
        view.applyBehavior(model);
    });
}
BENCHMARK(BM_VovadStepAndUnchangedApply);

void BM_VovadUnchangedApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    VovadModel model;
    VovadView view(nullptr, std::make_unique<PlaceholderVovadRenderer>());
    view.applyBehavior(model);
    runCountingAllocations(state, [&] { view.applyBehavior(model); });
}
BENCHMARK(BM_VovadUnchangedApply);

}  // namespace

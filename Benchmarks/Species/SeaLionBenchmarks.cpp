// The sea lion's frame path: a model step at 60 Hz through its stool life (idle, blinks and watches), the
// ball act's own step through its settle, balance, bounces and flourishes, and the view applying an
// unchanged model. Goal: each under 1 µs, without allocating (the "allocs/iter" counter shows it).

#include "Characters/SeaLion/SeaLionView.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;

void BM_SeaLionStep(benchmark::State& state) {
    SeaLionModel model;
    runCountingAllocations(state, [&] { benchmark::DoNotOptimize(model.step(1.0 / 60)); });
}
BENCHMARK(BM_SeaLionStep);

void BM_SeaLionBallActStep(benchmark::State& state) {
    SeaLionBallAct act({}, [] { return true; });
    act.begin({4, 2});
    runCountingAllocations(state, [&] { benchmark::DoNotOptimize(act.step(1.0 / 60)); });
}
BENCHMARK(BM_SeaLionBallActStep);

void BM_SeaLionUnchangedApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    SeaLionModel model;
    SeaLionView view(std::make_unique<PlaceholderSeaLionRenderer>());
    view.applyBehavior(model);
    runCountingAllocations(state, [&] { view.applyBehavior(model); });
}
BENCHMARK(BM_SeaLionUnchangedApply);

}  // namespace

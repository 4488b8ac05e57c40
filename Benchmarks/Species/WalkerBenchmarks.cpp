// The plain walkers' per-frame work: the host steps the model and applies it to the view, which
// compares a small presentation value and repaints only when it changed. Goal: one step plus an
// unchanged apply under 1 µs, without allocating (the "allocs/iter" counter shows it).

#include "Characters/Beaker/BeakerView.h"
#include "Characters/CaffeinatedChibi/CaffeinatedChibiView.h"
#include "Characters/Grok/GrokView.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;

// A thrown Beaker: every step moves it under gravity and drag; its pose stays the same.
void BM_WalkerFlyingStepAndUnchangedApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    BeakerModel model(BeakerModel::standardTuning, 1.0);
    BeakerView view(std::make_unique<PlaceholderBeakerRenderer>());
    model.release({240, 600});
    view.applyBehavior(model);
    int steps = 0;
    runCountingAllocations(state, [&] {
        // A fresh throw every ten seconds of flight keeps the speeds those of a real throw.
        if (++steps % 600 == 0) model.release({240, 600});
        benchmark::DoNotOptimize(model.step(1.0 / 60));
        view.applyBehavior(model);
    });
}
BENCHMARK(BM_WalkerFlyingStepAndUnchangedApply);

// An idle Grok (its idle tuned long enough never to end here): the idle timer runs, the pose stays.
void BM_WalkerIdleStepAndUnchangedApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    GrokTuning tuning;
    tuning.idleDuration = 1e12;
    GrokModel model(tuning, 1.0);
    GrokView view(std::make_unique<PlaceholderGrokRenderer>());
    view.applyBehavior(model);
    runCountingAllocations(state, [&] {
        benchmark::DoNotOptimize(model.step(0.1));
        view.applyBehavior(model);
    });
}
BENCHMARK(BM_WalkerIdleStepAndUnchangedApply);

// A walking Chibi: the walk clock turns the frame every 0.12 s, so most applies are unchanged and
// about every seventh shows the next frame.
void BM_WalkerWalkingStepAndApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    CaffeinatedChibiModel model(CaffeinatedChibiTuning{}, 1.0);
    CaffeinatedChibiView view(std::make_unique<PlaceholderCaffeinatedChibiRenderer>());
    while (model.state() != WalkerState::walking) model.step(0.05);
    view.applyBehavior(model);
    runCountingAllocations(state, [&] {
        benchmark::DoNotOptimize(model.step(1.0 / 60));
        view.applyBehavior(model);
    });
}
BENCHMARK(BM_WalkerWalkingStepAndApply);

}  // namespace

// A goat's per-frame work: the host steps the model and applies it to the view, which decides the clip
// hold, compares a small pose value and repaints only when it changed. Goal: one step plus an
// unchanged apply under 1 µs, without allocating (the "allocs/iter" counter shows it).

#include "Characters/SillyBillies/BiscuitView.h"
#include "Characters/SillyBillies/SillyBillyView.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;

SillyBillyView::Services placeholderServices() {
    static std::vector<PixelArtImageRef> none;
    SillyBillyFrameSource frames{
        .named = [](const std::string&) { return PixelArtImageRef(); },
        .clip = [](std::string_view, SillyBillyClipPreparation::Kind, int) { return PixelArtImageRef(); },
        .beatFrames = [](SillyBillyBeatSet) -> const std::vector<PixelArtImageRef>& { return none; },
        .poseCanvas = [](const SillyBillyLook&) { return QSizeF(52, 40); },
    };
    return {.frames = frames, .hasArt = false};
}

// An idle Earl whose beat never comes and whose idle spell never ends: the clocks and the blink run.
void BM_SillyBillyIdleStepAndUnchangedApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    EarlTuning tuning = EarlTuning::standard();
    tuning.idleDuration = 1e12;
    tuning.ambientBlink = {1e12, 1e12, 0.2};
    EarlModel model(tuning, [] { return 1.0; }, [](SillyBillyWaitRange) { return 1e12; });
    EarlView view(placeholderServices());
    view.applyBehavior(model);
    runCountingAllocations(state, [&] {
        benchmark::DoNotOptimize(model.step(0.05));
        view.applyBehavior(model);
    });
}
BENCHMARK(BM_SillyBillyIdleStepAndUnchangedApply);

// A thrown Tippy: every step moves it under gravity and drag; its pose stays the same.
void BM_SillyBillyFlyingStepAndUnchangedApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    TippyModel model(TippyTuning::standard(), [] { return 1.0; }, [](SillyBillyWaitRange) { return 1e12; });
    TippyView view(placeholderServices());
    model.grab();
    model.release({240, 600});
    view.applyBehavior(model);
    int steps = 0;
    runCountingAllocations(state, [&] {
        if (++steps % 600 == 0) model.applyContactImpulse({240, 600});
        benchmark::DoNotOptimize(model.step(1.0 / 60));
        view.applyBehavior(model);
    });
}
BENCHMARK(BM_SillyBillyFlyingStepAndUnchangedApply);

// An idle Biscuit whose snoot never comes and whose idle spell never ends, under a prop approach's hold
// every other step: the hold, the clocks and the blink run; her pose stays the same.
void BM_BiscuitIdleStepAndUnchangedApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    BiscuitTuning tuning = BiscuitTuning::standard();
    tuning.idleDuration = 1e12;
    tuning.firstSnootInterval = tuning.snootInterval = 1e12;
    tuning.ambientBlink = {1e12, 1e12, 0.2};
    BiscuitModel model(tuning, [] { return 1.0; });
    BiscuitView view(placeholderServices());
    view.applyBehavior(model);
    int steps = 0;
    runCountingAllocations(state, [&] {
        if (++steps % 2 == 0) model.beginOrContinueWorldObjectApproach(10);
        benchmark::DoNotOptimize(model.step(0.05));
        view.applyBehavior(model);
    });
}
BENCHMARK(BM_BiscuitIdleStepAndUnchangedApply);

// Biscuit on her bale hop: the phase clock runs; the pose changes only at the four phase changes, and a
// changed pose repaints (which may allocate), so the allocations are reported, not held against it.
void BM_BiscuitBaleStepAndApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    BiscuitModel model(BiscuitTuning::standard(), [] { return 1.0; });
    BiscuitView view(placeholderServices());
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        if (model.state() != BiscuitState::baling) model.beginBaleHop();
        benchmark::DoNotOptimize(model.step(1.0 / 60));
        view.applyBehavior(model);
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocationCount.load() - before),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BiscuitBaleStepAndApply);

}  // namespace

// A goat's per-frame work: the host steps the model and applies it to the view, which decides the clip
// hold, compares a small pose value and repaints only when it changed. Goal: one step plus an
// unchanged apply under 1 µs, without allocating (the "allocs/iter" counter shows it).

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

}  // namespace

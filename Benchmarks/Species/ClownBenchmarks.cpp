// The Clown's frame path: a model step at 60 Hz through his walks and idle beats, the presenter's advance
// of a walk, and the view applying an unchanged model and advancing a frame. Goal: each under 1 µs,
// without allocating (the "allocs/iter" counter shows it).

#include "Characters/Circus/ClownView.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;

ClownModel walkingClown() {
    ClownModel clown;
    clown.updateRoamingContext({{0, 0, 1920, 1080}, {400, 0}, {104, 80}, true});
    clown.beginDirectedWalk({1400, 0});
    return clown;
}

void BM_ClownStep(benchmark::State& state) {
    ClownModel clown = walkingClown();
    runCountingAllocations(state, [&] {
        benchmark::DoNotOptimize(clown.step(1.0 / 60));
        // Keep him walking: a directed walk renews its target as a coordinator would.
        if (clown.state() != ClownState::walking) clown.beginDirectedWalk({1400, 0});
    });
}
BENCHMARK(BM_ClownStep);

void BM_ClownPresenterWalkAdvance(benchmark::State& state) {
    ClownModel clown = walkingClown();
    ClownAnimationPresenter presenter;
    presenter.apply(clown);
    runCountingAllocations(state, [&] { benchmark::DoNotOptimize(presenter.step(1.0 / 60, 0.6)); });
}
BENCHMARK(BM_ClownPresenterWalkAdvance);

void BM_ClownViewUnchangedApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    ClownModel clown = walkingClown();
    ClownView view(std::make_unique<PlaceholderClownRenderer>());
    view.applyBehavior(clown);
    runCountingAllocations(state, [&] { view.applyBehavior(clown); });
}
BENCHMARK(BM_ClownViewUnchangedApply);

void BM_ClownViewAdvanceAnimation(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    ClownModel clown = walkingClown();
    clown.step(1.0 / 60);
    ClownView view(std::make_unique<PlaceholderClownRenderer>());
    view.applyBehavior(clown);
    // A second of frames first, so that the counters the view reports to are set up.
    for (int i = 0; i < 60; ++i) view.advanceAnimation(1.0 / 60);
    runCountingAllocations(state, [&] { benchmark::DoNotOptimize(view.advanceAnimation(1.0 / 60)); });
}
BENCHMARK(BM_ClownViewAdvanceAnimation);

}  // namespace

// The Grandson's frame path: one step at 60 Hz through his calm cycle (idle, rest, observe, play and
// wanders toward floor waypoints) followed by the view applying the model unchanged. Goal: under 1 µs
// together, without allocating (the "allocs/iter" counter shows it).

#include "Characters/Grandson/GrandsonView.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;

void BM_GrandsonStepAndUnchangedApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    GrandsonModel model;
    model.setAutonomousRareLifeOffersEnabled(false);  // as the catalogue makes him
    GrandsonView view(std::make_unique<PlaceholderGrandsonRenderer>());
    GlimmetRoamingContext context{{0, 0, 1280, 760}, {600, 0}, {104, 80}, true};
    view.applyBehavior(model);
    runCountingAllocations(state, [&] {
        model.updateRoamingContext(context);
        const DesktopPoint moved = model.step(1.0 / 60);
        context.origin.x = std::clamp(context.origin.x + moved.x, 0.0, 1176.0);
        view.applyBehavior(model);
        view.applyBehavior(model);  // the second apply finds nothing changed
        benchmark::DoNotOptimize(context);
    });
}
BENCHMARK(BM_GrandsonStepAndUnchangedApply);

}  // namespace

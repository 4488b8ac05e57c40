// The Knight's and the Octopus's frame path: a model step at 60 Hz through their own cycles (the Knight's
// patrols, guard rounds, training and rests; the Octopus's idle, curiosity and scoots toward floor
// waypoints), and the view applying an unchanged model. Goal: each under 1 µs, without allocating (the
// "allocs/iter" counter shows it).

#include "Characters/Knight/KnightView.h"
#include "Characters/Octopus/OctopusView.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;

void BM_KnightStep(benchmark::State& state) {
    KnightModel model;
    runCountingAllocations(state, [&] { benchmark::DoNotOptimize(model.step(1.0 / 60)); });
}
BENCHMARK(BM_KnightStep);

void BM_KnightUnchangedApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    KnightModel model;
    KnightView view(std::make_unique<PlaceholderKnightRenderer>());
    view.applyBehavior(model);
    runCountingAllocations(state, [&] { view.applyBehavior(model); });
}
BENCHMARK(BM_KnightUnchangedApply);

void BM_OctopusStep(benchmark::State& state) {
    OctopusModel model;
    // A floor walker's context: the panel's feet follow each step's move, bounced back into the screen.
    GlimmetRoamingContext context{{0, 0, 1280, 760}, {600, 0}, {104, 80}, true};
    runCountingAllocations(state, [&] {
        model.updateRoamingContext(context);
        const DesktopPoint moved = model.step(1.0 / 60);
        context.origin.x = std::clamp(context.origin.x + moved.x, 0.0, 1176.0);
        benchmark::DoNotOptimize(context);
    });
}
BENCHMARK(BM_OctopusStep);

void BM_OctopusUnchangedApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    OctopusModel model;
    OctopusView view(std::make_unique<PlaceholderOctopusRenderer>());
    view.applyBehavior(model);
    runCountingAllocations(state, [&] { view.applyBehavior(model); });
}
BENCHMARK(BM_OctopusUnchangedApply);

}  // namespace

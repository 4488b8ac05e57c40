// A bottom-edge puppet's frame while it rests homed in the edge: the host advances its view (the blink),
// steps the model (patrol, bob and sway) and applies it to the view. Goal: under 1 µs, without
// allocating (the "allocs/iter" counter shows it). And a click's gag as it starts: the only time the
// view measures the gag art against the idle image for its grown size.

#include "Characters/Puppets/BottomEdgePuppetView.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;

void BM_BottomEdgePuppetHomedFrame(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    PrincessDazovovModel model;
    PrincessDazovovView view(std::make_unique<PlaceholderPrincessDazovovRenderer>(BottomEdgePuppetLooks::princessDazovov()));
    view.applyBehavior(model);
    runCountingAllocations(state, [&] {
        benchmark::DoNotOptimize(view.advanceAnimation(1.0 / 60));
        benchmark::DoNotOptimize(model.step(1.0 / 60));
        view.applyBehavior(model);
    });
}
BENCHMARK(BM_BottomEdgePuppetHomedFrame);

void BM_BottomEdgePuppetGagStart(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    SirLudwigModel model;
    SirLudwigView view(std::make_unique<PlaceholderSirLudwigRenderer>(BottomEdgePuppetLooks::sirLudwig()));
    view.applyBehavior(model);
    for (auto _ : state) {
        model.beginClickReaction();
        view.applyBehavior(model);
        state.PauseTiming();
        model.grab();  // ends the gag
        model.release({});
        model.land();
        for (int i = 0; i < 6; ++i) model.step(0.05);
        model.arriveAtBottomEdge();
        view.applyBehavior(model);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BottomEdgePuppetGagStart);

}  // namespace

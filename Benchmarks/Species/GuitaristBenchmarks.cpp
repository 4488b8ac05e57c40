// The Guitarist's layered frame choice with its shipped art: the thirteen availability lookups, the
// eleven art probes and the pose resolution that every layered draw runs before it paints.
// Goal: under 20 µs per frame.

#include "Characters/Guitarist/GuitaristLayeredPixelRenderer.h"
#include "Characters/Guitarist/GuitaristProductionArt.h"
#include "BenchmarkApplication.h"

#include <benchmark/benchmark.h>

using namespace glimmets;

namespace {

void BM_GuitaristLayeredFrameChoice(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    if (!GuitaristProductionArt::isAvailable()) {
        state.SkipWithError("the Guitarist's art is not in the resource bundle");
        return;
    }
    GuitaristLayeredPixelRenderer renderer;
    GuitaristPresentationState presentation;
    presentation.headbangEnabled = true;
    presentation.choreographyMode = GuitaristChoreographyMode::high;
    renderer.choose(presentation);  // the measurements are cached from here on
    for (auto _ : state) {
        presentation.poseClock += 1.0 / 60;
        benchmark::DoNotOptimize(renderer.choose(presentation));
    }
}
BENCHMARK(BM_GuitaristLayeredFrameChoice);

}  // namespace

// The Rooster's frame path while it runs in place: the view advancing the run clock and, on a new run
// frame, applying the model again. Goal: under 1 µs a frame, without allocating (the "allocs/iter"
// counter shows it).

#include "Characters/Rooster/RoosterModel.h"
#include "Characters/Rooster/RoosterView.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;

// Draws nothing: the benchmark measures the frame path, not painting.
struct SilentRenderer : RoosterRenderer {
    void draw(QPainter&, const RoosterPresentation&, const QRectF&) const override {}
};

void BM_RoosterRunInPlaceAdvanceAndApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    RoosterModel model(RoosterTuning::catalogue(), [] { return 1.0; }, [] { return 4.0; });
    model.setRunInPlaceEnabled(true);
    RoosterView view(std::make_unique<SilentRenderer>());
    view.applyBehavior(model);
    runCountingAllocations(state, [&] { benchmark::DoNotOptimize(view.advanceAnimation(1.0 / 60)); });
}
BENCHMARK(BM_RoosterRunInPlaceAdvanceAndApply);

}  // namespace

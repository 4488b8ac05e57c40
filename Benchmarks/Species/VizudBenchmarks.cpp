// Vizud's quiet frame: the host advances his view (both peek clocks, here while he sits on a window's
// top edge between blinks) and applies the unchanged model. Goal: under 1 µs, without allocating (the
// "allocs/iter" counter shows it).

#include "Characters/OffDuty/VizudModel.h"
#include "Characters/OffDuty/VizudView.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;

void BM_VizudQuietFrame(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    VizudModel model;
    model.stickWindowPeek(WindowPeekPose::top, 1);
    VizudView view(std::make_unique<PlaceholderVizudRenderer>(), [] { return false; });
    view.applyBehavior(model);
    int frames = 0;
    runCountingAllocations(state, [&] {
        // A fresh pose every minute keeps the clocks in their waits, as between blinks.
        if (++frames % 3600 == 0) {
            model.stickWindowPeek(frames % 7200 ? WindowPeekPose::side : WindowPeekPose::top, 1);
            view.applyBehavior(model);
        }
        benchmark::DoNotOptimize(view.advanceAnimation(1.0 / 60));
        view.applyBehavior(model);
    });
}
BENCHMARK(BM_VizudQuietFrame);

}  // namespace

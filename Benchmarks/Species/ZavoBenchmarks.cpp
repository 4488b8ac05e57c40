// Zavo's quiet frame: the host advances his view (the peek clock, here while he hangs under a window
// and waits for his next swing) and applies the unchanged model. Goal: under 1 µs, without
// allocating (the "allocs/iter" counter shows it).

#include "Characters/OffDuty/ZavoModel.h"
#include "Characters/OffDuty/ZavoView.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;

void BM_ZavoQuietFrame(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    ZavoModel model;
    model.stickWindowPeek(WindowPeekPose::bottomHang, 1);
    ZavoView view(std::make_unique<PlaceholderZavoRenderer>(), [] { return false; });
    view.applyBehavior(model);
    int frames = 0;
    runCountingAllocations(state, [&] {
        // A fresh pose every minute keeps the clock in its wait, as between swings.
        if (++frames % 3600 == 0) {
            model.stickWindowPeek(frames % 7200 ? WindowPeekPose::side : WindowPeekPose::bottomHang, 1);
            view.applyBehavior(model);
        }
        benchmark::DoNotOptimize(view.advanceAnimation(1.0 / 60));
        view.applyBehavior(model);
    });
}
BENCHMARK(BM_ZavoQuietFrame);

}  // namespace

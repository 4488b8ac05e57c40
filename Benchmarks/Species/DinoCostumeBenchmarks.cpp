// A dino costume's frame at rest with nothing changed: the view's blink and sway steps must stay under
// 1 µs and allocate nothing ("allocs/iter"), and ask for no redraw ("redraws/iter").

#include "Characters/DinoCostumes/DinoCostumeView.h"
#include "AllocationCounting.h"
#include "BenchmarkApplication.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace glimmets;

namespace {

template <class View, class Model>
void BM_DinoCostumeFrameAtRest(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    Model model(Model::row().tuning, [] { return 0.9; });
    model.setStandStillEnabled(true);
    // Eyes that never blink, a window that never moves.
    View view(std::make_unique<PlaceholderDinoCostumeRenderer>(DinoCostumeLook::of(Model::row().costume)),
              GlimmetAmbientBlink(WalkerView::blinkTuning, [] { return 1e9; }),
              [] { return std::optional<DesktopPoint>(DesktopPoint{300, 200}); });
    view.applyBehavior(model);
    // Let the sway settle at its rest angle.
    for (int i = 0; i < 600; ++i) view.advanceAnimation(1.0 / 60);
    std::int64_t redraws = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = allocationCount.load(std::memory_order_relaxed);
        benchmark::DoNotOptimize(model.step(1.0 / 60));
        redraws += view.advanceAnimation(1.0 / 60) ? 1 : 0;
        view.applyBehavior(model);
        allocations += allocationCount.load(std::memory_order_relaxed) - before;
    }
    state.counters["redraws/iter"] =
        benchmark::Counter(static_cast<double>(redraws), benchmark::Counter::kAvgIterations);
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) state.SkipWithError("a frame at rest allocated");
    if (redraws != 0) state.SkipWithError("a frame at rest asked for a redraw");
}

BENCHMARK_TEMPLATE(BM_DinoCostumeFrameAtRest, DinoHatchlingCostumeView, DinoHatchlingCostumeModel);
BENCHMARK_TEMPLATE(BM_DinoCostumeFrameAtRest, DinoLongNeckCostumeView, DinoLongNeckCostumeModel);

}  // namespace

// Window peeking on the frame path: a step of the peek expression clock (every frame for every peeking
// creature; must not allocate), a pad lookup of an image measured before (every redraw of a peeking
// creature), and the one scan of a 400 × 400 peek image, plus a Vuzi model step while it walks.

#include "Characters/RezorErarovud/VuziModel.h"
#include "Characters/RezorErarovud/VuziWindowPeekArt.h"
#include "Runtime/Rendering/PixelArtGeometry.h"
#include "Sensing/WindowPeek/WindowPeekExpressionClock.h"
#include "AllocationCounting.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

using namespace glimmets;

void BM_WindowPeekExpressionClockStep(benchmark::State& state) {
    WindowPeekExpressionClock clock;
    const auto set = state.range(0) ? WindowPeekExpressionSet::hang : WindowPeekExpressionSet::edge;
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        clock.step(1.0 / 60, true, set);
        benchmark::DoNotOptimize(clock);
    }
    benchmarks::requireNoAllocations(state, before);
}
BENCHMARK(BM_WindowPeekExpressionClockStep)->Arg(0)->Arg(1);

PixelArtImageRef peekImage(int side) {
    QImage bitmap(side, side, QImage::Format_ARGB32);
    bitmap.fill(Qt::transparent);
    for (int y = side / 4; y < side * 3 / 4; ++y) {
        for (int x = side / 5; x < side * 4 / 5; ++x) bitmap.setPixelColor(x, y, QColor(40, 50, 80, 255));
    }
    return PixelArtImage::make(bitmap);
}

void BM_VuziWindowPeekPadsLookup(benchmark::State& state) {
    const auto image = peekImage(104);
    VuziWindowPeekArt::measuredPads(image);
    const std::size_t before = allocationCount.load();
    for (auto _ : state) benchmark::DoNotOptimize(VuziWindowPeekArt::measuredPads(image));
    benchmarks::requireNoAllocations(state, before);
}
BENCHMARK(BM_VuziWindowPeekPadsLookup);

void BM_VuziWindowPeekPadsScan400(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto image = peekImage(400);  // a new image id: measured afresh
        state.ResumeTiming();
        benchmark::DoNotOptimize(VuziWindowPeekArt::measuredPads(image));
        state.PauseTiming();
        image.reset();
        state.ResumeTiming();
    }
    state.SetLabel("one scan of a 400 x 400 image");
}
BENCHMARK(BM_VuziWindowPeekPadsScan400)->Unit(benchmark::kMicrosecond);

void BM_VuziModelWalkingStep(benchmark::State& state) {
    VuziModel model(VuziTuning::catalogue(), 1, nullptr, [] { return 0.5; });
    model.beginForcedJoyrideApproach(VuziModel::Side::right);  // walks, never turns or stops
    const std::size_t before = allocationCount.load();
    for (auto _ : state) benchmark::DoNotOptimize(model.step(1.0 / 60));
    benchmarks::requireNoAllocations(state, before);
}
BENCHMARK(BM_VuziModelWalkingStep);

}  // namespace

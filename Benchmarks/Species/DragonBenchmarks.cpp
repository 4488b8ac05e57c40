// The Dragon's frame path: an adult's step at 60 Hz (flying, bouncing back into the screen) followed by the
// view applying the unchanged model, under 1 µs without allocating ("allocs/iter" shows it); and one full
// flame of the fire overlay drawn into a 356 × 76 panel, under 0.2 ms.

#include "Characters/Dragon/DragonFireEffect.h"
#include "Characters/Dragon/DragonView.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;

void BM_DragonStepAndUnchangedApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    DragonModel model(DragonTuning{}, [] { return std::string("h"); }, [] { return std::string("a"); }, nullptr,
                      nullptr, [] { return 0.9; });
    for (int i = 0; i < 3; ++i) model.poke();
    while (model.state() != DragonState::adult) model.step(0.05);
    model.consumeOriginLift();
    DragonView view(std::make_unique<PlaceholderDragonRenderer>());
    view.applyBehavior(model);
    double x = 600;
    runCountingAllocations(state, [&] {
        x += model.step(1.0 / 60).x;
        if (x < 0 || x > 1176) model.hitHorizontalBoundary();
        view.applyBehavior(model);
        benchmark::DoNotOptimize(x);
    });
}
BENCHMARK(BM_DragonStepAndUnchangedApply);

void BM_DragonFullFlame(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    QImage image(356, 76, QImage::Format_ARGB32_Premultiplied);
    double phase = 0;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        DragonFireEffect::drawFlame(painter, 76, {328, 28}, {28, 48}, phase, false);
        phase = phase > 0.99 ? 0 : phase + 0.01;
    }
}
BENCHMARK(BM_DragonFullFlame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The Ghost's frame path while it hovers and drifts: the host hands it its roaming context, the model
// steps and the view applies it (the bob moves, so it repaints every step). Goal: under 1 µs a frame,
// without allocating (the "allocs/iter" counter shows it).

#include "Characters/Ghost/GhostView.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;

// Draws nothing: the benchmark measures the frame path, not painting.
struct SilentRenderer : GhostRenderer {
    void draw(QPainter&, GhostState, double, double, double, const QRectF&) const override {}
};

void BM_GhostHoverStepAndApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    double unit = 0.2;
    GhostModel model({}, [] { return std::nullopt; }, [] { return 5.0; }, [&unit] { return unit = unit > 0.5 ? 0.2 : 0.8; });
    GhostView view(std::make_unique<SilentRenderer>());
    GlimmetRoamingContext context{{0, 0, 1600, 900}, {400, 300}, {104, 128}, false};
    runCountingAllocations(state, [&] {
        model.updateRoamingContext(context);
        const DesktopPoint moved = model.step(1.0 / 60);
        context.origin += moved;
        view.applyBehavior(model);
        benchmark::DoNotOptimize(moved);
    });
}
BENCHMARK(BM_GhostHoverStepAndApply);

}  // namespace

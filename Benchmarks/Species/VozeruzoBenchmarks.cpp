// Vozeruzo's frame path: a model step (walking to a chosen edge, so every step moves him), the view
// applying an unchanged model, and the panel size the host asks for after every step (his standing
// art, measured once). Goal: each under 2 µs, without allocating (the "allocs/iter" counter shows it).

#include "Characters/OffDuty/VozeruzoModel.h"
#include "Characters/OffDuty/VozeruzoView.h"
#include "Runtime/Rendering/PixelArt.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;

void BM_VozeruzoStep(benchmark::State& state) {
    VozeruzoModel model;
    model.setEdgeChill(GlimmetEdgeSide::right);
    runCountingAllocations(state, [&] { benchmark::DoNotOptimize(model.step(1.0 / 60)); });
}
BENCHMARK(BM_VozeruzoStep);

void BM_VozeruzoUnchangedApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    VozeruzoModel model;
    VozeruzoView view(std::make_unique<PlaceholderVozeruzoRenderer>(), [] { return false; });
    view.applyBehavior(model);
    runCountingAllocations(state, [&] { view.applyBehavior(model); });
}
BENCHMARK(BM_VozeruzoUnchangedApply);

void BM_VozeruzoPreferredSize(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    // Decoded up front, as the first size query does on the desktop.
    if (!PixelArt::image(SoftVozeruzoRenderer::idleStem)) {
        state.SkipWithError("his art is not in the resource bundle");
        return;
    }
    VozeruzoModel model;
    VozeruzoView view(VozeruzoView::chooseRenderer(), [] { return false; });
    view.applyBehavior(model);
    benchmark::DoNotOptimize(view.preferredSize());
    runCountingAllocations(state, [&] { benchmark::DoNotOptimize(view.preferredSize()); });
}
BENCHMARK(BM_VozeruzoPreferredSize);

}  // namespace

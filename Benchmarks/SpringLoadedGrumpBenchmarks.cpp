// Thirteen quiet spring-mounted grumps on the frame path: each frame every model is stepped and every
// view is advanced and applied. Quiet cats must stay well under 20 µs for all thirteen together and
// must ask for no redraw; the "redraws/iter" counter shows it and a run that asks for one is an error.

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpView.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace glimmets;

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "SpringLoadedGrumpBenchmarks";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void BM_ThirteenQuietGrumpsPerFrame(benchmark::State& state) {
    application();
    double now = 0;
    std::vector<std::unique_ptr<SpringLoadedGrumpModel>> models;
    std::vector<std::unique_ptr<SpringLoadedGrumpView>> views;
    for (SpringLoadedGrumpIdentity identity : SpringLoadedGrumpIdentities::allCases) {
        models.push_back(std::make_unique<SpringLoadedGrumpModel>(identity, [&now] { return now; }));
        views.push_back(std::make_unique<SpringLoadedGrumpView>());
        views.back()->applyBehavior(*models.back());
    }
    std::int64_t redraws = 0;
    for (auto _ : state) {
        now += 1.0 / 60;
        for (std::size_t i = 0; i < models.size(); ++i) {
            benchmark::DoNotOptimize(models[i]->step(1.0 / 60));
            redraws += views[i]->advanceAnimation(1.0 / 60) ? 1 : 0;
            views[i]->applyBehavior(*models[i]);
        }
    }
    state.counters["redraws/iter"] =
        benchmark::Counter(static_cast<double>(redraws), benchmark::Counter::kAvgIterations);
    if (redraws != 0) state.SkipWithError("a still cat asked for a redraw");
}
BENCHMARK(BM_ThirteenQuietGrumpsPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

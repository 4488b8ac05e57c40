// Thirteen spring-mounted grumps on the frame path: each frame every model is stepped and every view is
// advanced and applied. All thirteen together must stay well under 20 µs a frame, quiet or playing their
// solo gags, idle surprises and fish treat, the gargoyles their ambient scenes, micro acts, shimmies and
// Shimmy's secret dance, and the models' steps must not allocate ("allocs/iter").
// Quiet cats must ask for no redraw; the "redraws/iter" counter shows it and a run that asks for one
// is an error.

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpView.h"
#include "BenchmarkApplication.h"
#include "AllocationCounting.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

using namespace glimmets;

namespace {

QApplication& application() { return benchmarks::benchmarkApplication(); }

struct Grumps {
    double now = 0;
    std::vector<std::unique_ptr<SpringLoadedGrumpModel>> models;
    std::vector<std::unique_ptr<SpringLoadedGrumpView>> views;

    explicit Grumps(const SpringLoadedGrumpDelays& delays) {
        application();
        for (SpringLoadedGrumpIdentity identity : SpringLoadedGrumpIdentities::allCases) {
            models.push_back(std::make_unique<SpringLoadedGrumpModel>(identity, [this] { return now; }, delays));
            views.push_back(std::make_unique<SpringLoadedGrumpView>());
            views.back()->applyBehavior(*models.back());
        }
    }
    void forEachModel(void (SpringLoadedGrumpModel::*set)(bool), bool value) {
        for (auto& model : models) ((*model).*set)(value);
    }
    // One frame; the redraws asked for and the allocations of the models' steps.
    void frame(std::int64_t& redraws, std::size_t& allocations) {
        now += 1.0 / 60;
        for (std::size_t i = 0; i < models.size(); ++i) {
            const std::size_t before = allocationCount.load(std::memory_order_relaxed);
            benchmark::DoNotOptimize(models[i]->step(1.0 / 60));
            allocations += allocationCount.load(std::memory_order_relaxed) - before;
            redraws += views[i]->advanceAnimation(1.0 / 60) ? 1 : 0;
            views[i]->applyBehavior(*models[i]);
        }
    }
};

void report(benchmark::State& state, std::int64_t redraws, std::size_t allocations) {
    state.counters["redraws/iter"] =
        benchmark::Counter(static_cast<double>(redraws), benchmark::Counter::kAvgIterations);
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) state.SkipWithError("a step allocated");
}

void BM_ThirteenQuietGrumpsPerFrame(benchmark::State& state) {
    Grumps grumps{{}};
    // Their solo gags would start after a hundred seconds of frames.
    grumps.forEachModel(&SpringLoadedGrumpModel::setUnblinkingMenaceEnabled, false);
    grumps.forEachModel(&SpringLoadedGrumpModel::setMightyRoarEnabled, false);
    grumps.forEachModel(&SpringLoadedGrumpModel::setBeautyEmergencyEnabled, false);
    grumps.forEachModel(&SpringLoadedGrumpModel::setRoyalCatastropheEnabled, false);
    grumps.forEachModel(&SpringLoadedGrumpModel::setTailBetrayalEnabled, false);
    // The gargoyles' living stone would stir within seconds.
    grumps.forEachModel(&SpringLoadedGrumpModel::setAmbientEnabled, false);
    grumps.forEachModel(&SpringLoadedGrumpModel::setSpringLoadedShimmyEnabled, false);
    std::int64_t redraws = 0;
    std::size_t allocations = 0;
    for (auto _ : state) grumps.frame(redraws, allocations);
    report(state, redraws, allocations);
    if (redraws != 0) state.SkipWithError("a still cat asked for a redraw");
}
BENCHMARK(BM_ThirteenQuietGrumpsPerFrame)->Unit(benchmark::kMicrosecond);

// Every solo gag, idle surprise, fish treat and gargoyle moment comes round again a tenth of a second
// after the last.
void BM_ThirteenGrumpsPlayingTheirGagsPerFrame(benchmark::State& state) {
    SpringLoadedGrumpDelays delays;
    delays.idleSurprise = delays.unblinkingMenace = delays.mightyRoar = delays.beautyEmergency =
        delays.royalCatastrophe = delays.tailBetrayal = delays.springLoadedShimmy = delays.grumbleAmbient =
            delays.munchAmbient = delays.scratchAmbient = delays.livingStoneMicro = [] { return 0.1; };
    Grumps grumps(delays);
    grumps.forEachModel(&SpringLoadedGrumpModel::setIdleSurpriseEnabled, true);
    std::int64_t redraws = 0;
    std::size_t allocations = 0;
    // A second of frames first, so that every gag is under way when the measurement starts.
    for (int i = 0; i < 60; ++i) grumps.frame(redraws, allocations);
    redraws = 0;
    for (auto _ : state) grumps.frame(redraws, allocations);
    report(state, redraws, allocations);
    if (redraws == 0) state.SkipWithError("nothing played");
}
BENCHMARK(BM_ThirteenGrumpsPlayingTheirGagsPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

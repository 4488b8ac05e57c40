// The tiny kaiju's per-frame work: the host steps the model and applies it to the view, which
// compares a small presentation value and repaints only when it changed. Goal: one step plus an
// unchanged apply under 1 µs, without allocating (the "allocs/iter" counter shows it).

#include "Characters/TinyKaiju/RareduzudeView.h"
#include "Characters/TinyKaiju/VodizadaView.h"
#include "Characters/TinyKaiju/ZidavivudeView.h"
#include "AllocationCounting.h"
#include "BenchmarkApplication.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

using namespace glimmets;

namespace {

// Views are widgets: one application for the run, without a display.
void ensureApplication() { benchmarks::benchmarkApplication(); }

template <class Body>
void countAllocations(benchmark::State& state, Body body) {
    const std::size_t before = allocationCount.load();
    for (auto _ : state) body();
    const std::size_t allocations = allocationCount.load() - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) state.SkipWithError("the frame path allocated");
}

UnitRandom right() {
    return [] { return 0.9; };
}

// No frames at all: the design size of a pose is then 104 x 104, and no loader thread runs beside the
// measured loop (allocations are counted process-wide).
TinyKaijuArt& noArt() {
    static TinyKaijuArt art([](const std::string&) { return PixelArtImageRef(); },
                            [](const std::string&) { return PixelArtImageRef(); },
                            [](const std::string&) { return false; });
    return art;
}

// A thrown kaiju: every step moves it under gravity and drag; its pose stays the same.
void BM_TinyKaijuFlyingStepAndUnchangedApply(benchmark::State& state) {
    ensureApplication();
    ZidavivudeModel model(ZidavivudeTuning(), right());
    ZidavivudeView view(std::make_unique<PlaceholderZidavivudeRenderer>(), GlimmetAmbientBlink(TinyKaijuView::blinkTuning),
                        noArt());
    model.release({240, 600});
    view.applyBehavior(model);
    int steps = 0;
    countAllocations(state, [&] {
        // A fresh throw every ten seconds of flight keeps the speeds those of a real throw.
        if (++steps % 600 == 0) model.release({240, 600});
        benchmark::DoNotOptimize(model.step(1.0 / 60));
        view.applyBehavior(model);
    });
}
BENCHMARK(BM_TinyKaijuFlyingStepAndUnchangedApply);

// A kaiju standing idle (its idle tuned long enough never to end here): the idle timer runs, the pose
// stays.
void BM_TinyKaijuIdleStepAndUnchangedApply(benchmark::State& state) {
    ensureApplication();
    VodizadaModel model(VodizadaTuning{.idleDuration = 1e12}, right());
    VodizadaView view(std::make_unique<PlaceholderVodizadaRenderer>(), GlimmetAmbientBlink(TinyKaijuView::blinkTuning),
                      noArt());
    view.applyBehavior(model);
    countAllocations(state, [&] {
        benchmark::DoNotOptimize(model.step(0.1));
        view.applyBehavior(model);
    });
}
BENCHMARK(BM_TinyKaijuIdleStepAndUnchangedApply);

// Rareduzude's idle life at its busiest: Stand Still on and the shortest waits, so a pose is drawn (a
// roll, a uniform pick without the last pose, a new wait) every few steps and shown at once.
void BM_TinyKaijuPersonalityIdleStepAndApply(benchmark::State& state) {
    ensureApplication();
    std::uint32_t seed = 7;
    RareduzudeModel model(RareduzudeTuning{.sleepAfterIdle = 1e12,
                                           .personality = {.standStillPersonalityMinDelay = 0.01,
                                                           .standStillPersonalityMaxDelay = 0.01}},
                          [&seed] {
                              seed = seed * 1664525u + 1013904223u;
                              return (seed >> 8) / double(1u << 24);
                          },
                          right());
    model.setStandStillEnabled(true);
    RareduzudeView view(std::make_unique<PlaceholderRareduzudeRenderer>(),
                        GlimmetAmbientBlink(TinyKaijuView::blinkTuning), noArt());
    view.applyBehavior(model);
    countAllocations(state, [&] {
        benchmark::DoNotOptimize(model.step(0.1));
        view.applyBehavior(model);
    });
}
BENCHMARK(BM_TinyKaijuPersonalityIdleStepAndApply);

}  // namespace

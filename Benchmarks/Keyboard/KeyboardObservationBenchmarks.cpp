// Work done once per key edge inside an observer's callback: folding the edge into the running sample,
// and the performance tracker's begin/end pair around a delivery. Each must stay far below 100 ns and
// must not allocate; the "allocs/iter" counter shows it.

#include "Keyboard/KeyboardActivityAggregateEngine.h"
#include "Keyboard/KeyboardActivityCadenceProjector.h"
#include "Keyboard/KeyboardObservationAggregateEngine.h"
#include "Keyboard/KeyboardObservationPerformance.h"
#include "AllocationCounting.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

using namespace glimmets;

namespace {

// Alternating presses and releases 80 ms apart, as steady typing.
void BM_AggregateEngineApply(benchmark::State& state) {
    KeyboardObservationAggregateEngine engine;
    double now = 0;
    bool press = true;
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        now += 0.08;
        const auto edge = press ? KeyboardObservationAggregateEngine::Edge::press(true, now)
                                : KeyboardObservationAggregateEngine::Edge::release(true, now);
        benchmark::DoNotOptimize(engine.apply(edge));
        press = !press;
    }
    reportAllocations(state, before);
    benchmark::DoNotOptimize(engine.sample.eventCount);
}
BENCHMARK(BM_AggregateEngineApply);

void BM_TrackerBeginEndDelivery(benchmark::State& state) {
    KeyboardObservationPerformanceTracker tracker;
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        tracker.beginDelivery();
        tracker.endDelivery();
    }
    reportAllocations(state, before);
    benchmark::DoNotOptimize(tracker.snapshot().deliveredSampleCount);
}
BENCHMARK(BM_TrackerBeginEndDelivery);

// One poll of the activity observer that found new key presses.
void BM_ActivityAggregateApply(benchmark::State& state) {
    KeyboardActivityAggregateEngine engine;
    KeyboardActivityAggregateEngine::Snapshot snapshot{0, 0, 0, 0};
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        snapshot.keyDownCounter += 2;
        snapshot.keyUpCounter += 1;
        snapshot.at += 0.25;
        benchmark::DoNotOptimize(engine.apply(snapshot));
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_ActivityAggregateApply);

void BM_CadenceProjectorExactEdge(benchmark::State& state) {
    KeyboardActivityCadenceProjector projector;
    double now = 0;
    std::uint32_t edge = 0;
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        now += 0.07;
        projector.recordExactEdge(now, ++edge % 5 == 0);
        benchmark::DoNotOptimize(projector.cachedTier());
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_CadenceProjectorExactEdge);

}  // namespace

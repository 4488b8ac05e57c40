// The desktop duck's per-frame and per-key work. Goals: one model step, and one call of the typing
// reaction policy, each under 200 ns; a step allocates nothing (the "allocs/iter" counter shows it,
// and a run that allocates fails).

#include "Characters/KeyboardDuck/KeyboardDuckGlimmetModel.h"
#include "Characters/KeyboardDuck/KeyboardDuckReactionPolicy.h"
#include "AllocationCounting.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

using namespace glimmets;

namespace {

template <class Body>
void countAllocations(benchmark::State& state, Body body) {
    const std::size_t before = allocationCount.load();
    for (auto _ : state) body();
    const std::size_t allocations = allocationCount.load() - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) state.SkipWithError("the step allocated");
}

KeyboardDuckGlimmetModel duck() {
    return KeyboardDuckGlimmetModel(
        KeyboardDuckGlimmetTuning::species, [] { return 9.0; }, [] { return 0.7; }, [] { return 3.0; });
}

// Walking along the floor and turning at the sides, blinking now and then.
void BM_KeyboardDuckWalkingStep(benchmark::State& state) {
    auto model = duck();
    int steps = 0;
    countAllocations(state, [&] {
        if (++steps % 600 == 0) model.hitHorizontalBoundary();
        benchmark::DoNotOptimize(model.step(1.0 / 60));
    });
}
BENCHMARK(BM_KeyboardDuckWalkingStep);

// Thrown: gravity and air drag every step, a fresh throw every ten seconds of flight.
void BM_KeyboardDuckFlyingStep(benchmark::State& state) {
    auto model = duck();
    model.release({240, 600});
    int steps = 0;
    countAllocations(state, [&] {
        if (++steps % 600 == 0) model.release({240, 600});
        benchmark::DoNotOptimize(model.step(1.0 / 60));
    });
}
BENCHMARK(BM_KeyboardDuckFlyingStep);

// Standing still: the mood cycle turns and draws a new interval every 9 s.
void BM_KeyboardDuckStandingStillStep(benchmark::State& state) {
    auto model = duck();
    model.setStandStillEnabled(true);
    countAllocations(state, [&] { benchmark::DoNotOptimize(model.step(0.1)); });
}
BENCHMARK(BM_KeyboardDuckStandingStillStep);

// One policy call per key press or tick, on a memory carrying a full list of recent spaces.
void BM_KeyboardDuckReactionPolicyCall(benchmark::State& state) {
    const KeyboardDuckReactionInput inputs[] = {
        KeyboardDuckReactionInput::specialKeyDown(KeyboardKeyRole::space, 0),
        KeyboardDuckReactionInput::typingActivity(0),
        KeyboardDuckReactionInput::tick(0),
        KeyboardDuckReactionInput::specialKeyDown(KeyboardKeyRole::return_, 0),
    };
    KeyboardDuckReactionMemory memory = KeyboardDuckReactionMemory::empty;
    double now = 0;
    std::size_t index = 0;
    countAllocations(state, [&] {
        now += 0.3;
        KeyboardDuckReactionInput input = inputs[index++ % 4];
        input.at = now;
        memory = KeyboardDuckReactionPolicy::pose(input, memory).memory;
        benchmark::DoNotOptimize(memory);
    });
}
BENCHMARK(BM_KeyboardDuckReactionPolicyCall);

}  // namespace

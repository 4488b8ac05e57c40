// The keyboard stage's work per key edge and per display frame. One physical key edge goes through
// normalisation, the coalescer, the presentation intent and the key lights; a frame ticks the cadence and
// the lights with a full hand of held keys and a full set of fading ones. Each must stay under 5 µs.

#include "Keyboard/KeyboardInputCoalescer.h"
#include "Keyboard/KeyboardLightStateEngine.h"
#include "Keyboard/KeyboardPhysicalKeyNormalization.h"
#include "AllocationCounting.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

using namespace glimmets;

namespace {

KeyboardInputCoalescer stageCoalescer() {
    KeyboardSemanticInputState state;
    state.generation = KeyboardSemanticInputGeneration{1};
    return KeyboardInputCoalescer(state);
}

// Steady typing of "hello world": each key pressed, then released, 40 ms apart.
void BM_KeyEdgeThroughPipeline(benchmark::State& state) {
    constexpr std::array<std::uint16_t, 11> codes{4, 14, 37, 37, 31, 49, 13, 31, 15, 37, 2};
    auto coalescer = stageCoalescer();
    KeyboardLightStateEngine lights;
    double now = 0;
    std::size_t edge = 0;
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        now += 0.04;
        const auto code = codes[(edge / 2) % codes.size()];
        const auto phase = edge % 2 == 0 ? KeyboardSemanticInputPhase::down : KeyboardSemanticInputPhase::up;
        ++edge;
        const auto event = KeyboardExactPhysicalEdgeAdapter::semanticEvent(code, phase, now,
                                                                           coalescer.state().generation);
        if (event && coalescer.ingestExact(*event)) {
            benchmark::DoNotOptimize(lights.apply(coalescer.presentationIntent(now), now));
        }
    }
    reportAllocations(state, before);
    benchmark::DoNotOptimize(coalescer.exactAppliedCount());
}
BENCHMARK(BM_KeyEdgeThroughPipeline);

// One frame with sixteen keys held and sixteen fading.
void BM_TickWithFullHands(benchmark::State& state) {
    auto coalescer = stageCoalescer();
    KeyboardLightStateEngine lights;
    KeyboardInputPresentationIntent all;
    all.generation = KeyboardSemanticInputGeneration{1};
    all.sourceMode = KeyboardSemanticInputSourceMode::exact;
    for (int index = 0; index < 32; ++index) all.pressedKeyIDs.insert(KeyboardKeyID("key" + std::to_string(index)));
    lights.apply(all, 0);

    for (int index = 0; index < 16; ++index) {
        const KeyboardSemanticInputEvent press{0.01 * index, KeyboardKeyID("key" + std::to_string(index)),
                                               KeyboardSemanticInputPhase::down, KeyboardKeyRole::character,
                                               std::nullopt, KeyboardSemanticInputSourceMode::exact,
                                               KeyboardSemanticInputGeneration{1}};
        coalescer.ingestExact(press);
    }
    const double released = 0.2;
    lights.apply(coalescer.presentationIntent(released), released);
    if (coalescer.state().pressedKeyIDs.size() != 16 || lights.fadingReleaseTimes().size() != 16) {
        state.SkipWithError("setup did not reach sixteen held and sixteen fading keys");
        return;
    }

    // Every tick lands inside the fade, so each one rebuilds all thirty-two lights.
    const double now = released + 0.05;
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(coalescer.tick(now));
        benchmark::DoNotOptimize(lights.tick(now));
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_TickWithFullHands);

}  // namespace

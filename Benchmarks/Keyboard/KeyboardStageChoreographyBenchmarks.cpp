// The keyboard stage's choreography per presentation intent. The state machine's step must stay under
// 1 µs without allocating; planning the move, the special-key gag and the typing accompaniment for one
// intent together under 5 µs; the performance selector's whole choice of action under 10 µs. The stress
// harness publishes one frame of the whole pipeline under 20 µs, and a flood of 10,000 key codes leaves
// every bounded store within its capacity and the memory in use flat.

#include "Keyboard/KeyboardDuckLayouts.h"
#include "Keyboard/Stage/KeyboardDuckChoreographyStateMachine.h"
#include "Keyboard/Stage/KeyboardDuckMovementPlanner.h"
#include "Keyboard/Stage/KeyboardDuckPerformanceSelector.h"
#include "Keyboard/Stage/KeyboardDuckSpecialKeyGagCatalog.h"
#include "Keyboard/Stage/KeyboardDuckStressHarness.h"
#include "Keyboard/Stage/KeyboardDuckTypingAssistantPolicy.h"
#include "AllocationCounting.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <vector>

using namespace glimmets;

namespace {

using Tier = KeyboardSemanticActivityIntensityTier;
using Mode = KeyboardSemanticInputSourceMode;

const KeyboardSemanticInputGeneration generation{1};

// Typing that keeps changing key, tier and source, so every branch of the step is walked: the tier
// wanders one step at a time (waiting out the hysteresis) and sometimes jumps.
std::vector<KeyboardInputPresentationIntent> typingIntents() {
    constexpr std::array<const char*, 8> keys{"h", "e", "l", "space", "shiftLeft", "return", "bracketRight", "o"};
    constexpr std::array<Tier, 8> tiers{Tier::slow,   Tier::medium, Tier::medium, Tier::fast,
                                        Tier::frenzy, Tier::medium, Tier::idle,   Tier::singleTap};
    std::vector<KeyboardInputPresentationIntent> intents;
    for (std::size_t index = 0; index < 64; ++index) {
        KeyboardInputPresentationIntent intent;
        intent.generation = generation;
        intent.intensityTier = tiers[index % tiers.size()];
        intent.sourceMode = index % 16 == 15 ? Mode::activity : (index % 8 == 3 ? Mode::synthetic : Mode::exact);
        if (index % 5 != 4) intent.latestExactTargetKeyID = KeyboardKeyID(keys[index % keys.size()]);
        if (index % 3 == 0) intent.pressedKeyIDs.insert(KeyboardKeyID(keys[(index + 1) % keys.size()]));
        intent.choreographyIntent.noJumpRequired = index % 7 == 0;
        intents.push_back(std::move(intent));
    }
    return intents;
}

void BM_StateMachineApply(benchmark::State& state) {
    const auto intents = typingIntents();
    KeyboardDuckChoreographyStateMachine machine(generation, 0.12);
    double now = 0;
    std::size_t index = 0;
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        now += 0.045;
        machine.apply(intents[index], now);
        if (++index == intents.size()) index = 0;
        // Movement progress as the stage reports it, so the phases keep cycling.
        if (index % 4 == 1) machine.beginHopping();
        if (index % 4 == 2) machine.beginRecovering();
        if (index % 4 == 3) machine.completeRecovering();
        benchmark::DoNotOptimize(machine);
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_StateMachineApply);

// What the stage works out for one intent before it picks the action: the planned move, the gag of a
// special key and the typing assistant's accompaniment, each memory carried to the next intent.
void BM_PlanGagAndAssistantPerIntent(benchmark::State& state) {
    const auto intents = typingIntents();
    const KeyboardLayout& layout = KeyboardDuckProductionLayout::v2();
    KeyboardDuckChoreographyStateMachine machine(generation, 0.12);
    std::optional<KeyboardKeyID> currentKey = KeyboardKeyID("f");
    std::optional<KeyboardKeyID> committed;
    KeyboardDuckSpecialKeyGagMemory gagMemory;
    KeyboardDuckTypingAssistantMemory assistantMemory;
    std::vector<KeyboardDuckChoreographySnapshot> snapshots;
    double now = 0;
    for (const auto& intent : intents) {
        now += 0.045;
        machine.apply(intent, now);
        snapshots.push_back(machine.snapshot());
    }

    std::size_t index = 0;
    std::uint64_t seed = 0;
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        now += 0.045;
        const auto& snapshot = snapshots[index];
        if (++index == snapshots.size()) index = 0;
        const auto plan = KeyboardDuckMovementPlanner::plan({layout, currentKey, std::nullopt, snapshot, committed});
        const auto gag = KeyboardDuckSpecialKeyGagCatalog::select(snapshot, layout, gagMemory, now, seed);
        const auto assistant = KeyboardDuckTypingAssistantPolicy::evaluate(snapshot, KeyboardSemanticModifierFlags{},
                                                                           layout, assistantMemory, now, seed);
        gagMemory = gag.memory;
        assistantMemory = assistant.memory;
        committed = plan.destinationKeyID;
        if (plan.destinationKeyID) currentKey = plan.destinationKeyID;
        ++seed;
        benchmark::DoNotOptimize(plan);
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_PlanGagAndAssistantPerIntent);

// One `select` per intent as the stage coordinator runs it: the selection counter as the seed, every
// memory and the current key fed back, reduced motion on every other pass through the typing.
void BM_PerformanceSelectorSelect(benchmark::State& state) {
    const auto intents = typingIntents();
    const KeyboardLayout& layout = KeyboardDuckProductionLayout::v2();
    KeyboardDuckChoreographyStateMachine machine(generation, 0.12);
    std::vector<KeyboardDuckChoreographySnapshot> snapshots;
    double now = 0;
    for (const auto& intent : intents) {
        now += 0.045;
        machine.apply(intent, now);
        snapshots.push_back(machine.snapshot());
    }

    std::optional<KeyboardKeyID> currentKey = KeyboardKeyID("f");
    std::optional<KeyboardKeyID> committed;
    KeyboardDuckTypingAssistantMemory assistantMemory;
    KeyboardDuckAcrobaticsMemory acrobaticsMemory;
    KeyboardDuckSpecialKeyGagMemory gagMemory;
    KeyboardDuckVisualComfortPolicy policy = KeyboardDuckVisualComfortPolicy::full;
    std::size_t index = 0;
    std::uint64_t seed = 0;
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        now += 0.045;
        const auto selection = KeyboardDuckPerformanceSelector::select(
            snapshots[index], layout, currentKey, committed, KeyboardSemanticModifierFlags{}, assistantMemory,
            acrobaticsMemory, gagMemory, policy, seed, now);
        if (++index == snapshots.size()) {
            index = 0;
            policy.reducedMotion = !policy.reducedMotion;
        }
        assistantMemory = selection.assistantDecision.memory;
        acrobaticsMemory = selection.acrobaticsMemory;
        gagMemory = selection.gagMemory;
        committed = selection.plan.destinationKeyID;
        currentKey = selection.nextCurrentKeyID;
        ++seed;
        benchmark::DoNotOptimize(selection);
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_PerformanceSelectorSelect);

// Physical key codes of the table: the letters, then a few special keys.
constexpr std::array<std::uint16_t, 24> typedCodes{0,  1,  2,  3,  5,  4,  38, 40, 37, 12, 13, 14,
                                                   15, 17, 16, 32, 34, 31, 35, 46, 45, 49, 36, 51};

// One frame of the stress harness as the integrated performance session publishes it: 60 frames a second,
// a key typed on every other frame at a tempo that drifts from calm to racing and back, so that the frames
// walk hops, rolls, planted bursts, gags and contact effects. Each iteration types its key (when it has
// one) and publishes; the publish is the bulk of it.
void BM_StressHarnessPublish(benchmark::State& state) {
    KeyboardDuckStressHarness harness(KeyboardDuckProductionLayout::v2(), generation, KeyboardKeyID("f"), 1);
    std::size_t frame = 0;
    std::size_t typed = 0;
    for (auto _ : state) {
        harness.advance(1.0 / 60.0);
        // Calm stretches of a key every 24 frames alternate with racing stretches of a key every 2.
        const bool racing = (frame / 240) % 2 == 1;
        if (frame % (racing ? 2 : 24) == 0) {
            const std::uint16_t code = typedCodes[typed++ % typedCodes.size()];
            harness.pressPhysical(code);
            harness.releasePhysical(code);
        }
        ++frame;
        benchmark::DoNotOptimize(harness.publish());
    }
    const auto bounds = harness.bounds();
    if (!bounds.allWithinBound()) state.SkipWithError("a bounded store went over its capacity");
    state.counters["fxHighWater"] = static_cast<double>(bounds.fxHighWater);
    state.counters["staleSkips"] = static_cast<double>(bounds.staleSkipsObserved);
}
BENCHMARK(BM_StressHarnessPublish);

// A frame 0.25 s late with 10,000 key codes pressed and released while it waited (every 50th code names
// no key), then the frame itself. Every store stays within its capacity, and the memory in use after each
// flood is what it was after the first: nothing queues up.
void BM_StressHarnessFlood10k(benchmark::State& state) {
    std::vector<std::uint16_t> codes;
    for (std::size_t index = 0; index < 10'000; ++index) {
        codes.push_back(index % 50 == 49 ? std::uint16_t{122} : typedCodes[index % typedCodes.size()]);
    }
    KeyboardDuckStressHarness harness(KeyboardDuckProductionLayout::v2(), generation, KeyboardKeyID("f"), 1);
    harness.simulateDelayedFrame(0.25, codes);
    harness.publish();
    const std::int64_t settledBytes = liveBytes.load();
    std::int64_t largestGrowth = 0;
    bool withinBounds = harness.bounds().allWithinBound();
    for (auto _ : state) {
        harness.simulateDelayedFrame(0.25, codes);
        benchmark::DoNotOptimize(harness.publish());
        withinBounds = withinBounds && harness.bounds().allWithinBound();
        largestGrowth = std::max(largestGrowth, liveBytes.load() - settledBytes);
    }
    if (!withinBounds) state.SkipWithError("a bounded store went over its capacity");
    const auto bounds = harness.bounds();
    state.counters["codes/iter"] = static_cast<double>(codes.size());
    state.counters["pendingHighWater"] = static_cast<double>(bounds.pendingHighWater);
    state.counters["fxHighWater"] = static_cast<double>(bounds.fxHighWater);
    state.counters["mailboxHighWater"] = static_cast<double>(bounds.coalescerMailboxHighWater);
    state.counters["liveBytesGrowth"] = static_cast<double>(largestGrowth);
}
BENCHMARK(BM_StressHarnessFlood10k)->Unit(benchmark::kMicrosecond);

}  // namespace

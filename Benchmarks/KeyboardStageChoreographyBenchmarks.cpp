// The keyboard stage's choreography per presentation intent. The state machine's step must stay under
// 1 µs without allocating; planning the move, the special-key gag and the typing accompaniment for one
// intent together under 5 µs; the performance selector's whole choice of action under 10 µs.

#include "Keyboard/KeyboardDuckLayouts.h"
#include "Keyboard/Stage/KeyboardDuckChoreographyStateMachine.h"
#include "Keyboard/Stage/KeyboardDuckMovementPlanner.h"
#include "Keyboard/Stage/KeyboardDuckPerformanceSelector.h"
#include "Keyboard/Stage/KeyboardDuckSpecialKeyGagCatalog.h"
#include "Keyboard/Stage/KeyboardDuckTypingAssistantPolicy.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<std::size_t> allocationCount{0};

}  // namespace

void* operator new(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

using namespace glimmets;

namespace {

using Tier = KeyboardSemanticActivityIntensityTier;
using Mode = KeyboardSemanticInputSourceMode;

const KeyboardSemanticInputGeneration generation{1};

void reportAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocationCount.load() - before),
                                                       benchmark::Counter::kAvgIterations);
}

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

}  // namespace

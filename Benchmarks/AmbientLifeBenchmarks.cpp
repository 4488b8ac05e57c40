// Ambient life on the frame path: a rare-life director frame that closes no decision window and a
// walking-speech cadence step that changes no line. Both run every frame for every host, so they
// must stay a few nanoseconds and must not allocate; the "allocs/iter" counter shows it and a run
// that allocates is reported as an error.

#include "Characters/SillyTurtles/SillyTurtleWalkingWords.h"
#include "World/GlimmetWalkingSpeechCadence.h"
#include "World/RareLifeAmbientEventDirector.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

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

void reportAllocations(benchmark::State& state, std::size_t before) {
    const std::size_t allocations = allocationCount.load() - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) state.SkipWithError("the frame path allocated");
}

// A live director with history, an active event and the frame's candidates on offer; the step is
// too small to close the 45 s window within any run.
void BM_RareLifeDirectorFrameWithoutDecision(benchmark::State& state) {
    RareLifeAmbientEventDirector director(GlimmetActivityMode::quiet, 0x0D10C10C);
    const RareLifeAmbientEventDirector::StartHandler start = [](const AmbientEventCandidate&) { return true; };
    director.admitReactiveOffer(RareLifeSyntheticCandidates::minorSolo("bench.running", "bench"), start);
    director.submitCandidates({RareLifeSyntheticCandidates::minorSolo("bench.a", "a"),
                               RareLifeSyntheticCandidates::minorSolo("bench.b", "b")});
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(director.advance(1e-9, start));
    }
    reportAllocations(state, before);
    if (director.decisionCount() != 0) state.SkipWithError("a window closed");
}
BENCHMARK(BM_RareLifeDirectorFrameWithoutDecision);

// Frames between two lines: the cadence only adds time. The step is too small to reach the first
// line within any run.
void BM_WalkingSpeechCadenceStepWithoutLineChange(benchmark::State& state) {
    GlimmetWalkingSpeechCadence cadence;
    cadence.setEnabled(true, true);
    const GlimmetWalkingSpeechCadence::LineAt lineAt = [](std::int64_t index) {
        return SillyTurtleWalkingWords::doveva().line(index);
    };
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        cadence.step(1e-9, lineAt);
        benchmark::DoNotOptimize(cadence);
    }
    reportAllocations(state, before);
    if (cadence.text()) state.SkipWithError("a line was shown");
}
BENCHMARK(BM_WalkingSpeechCadenceStepWithoutLineChange);

}  // namespace

// The Guitarist's frame path: a step of the model while a performance runs (it reconciles the
// performance every step) and one projection of the choreography continuity. Goals: a step under
// 1 µs, a projection under 100 ns, neither allocating (the "allocs/iter" counter).

#include "Characters/Guitarist/GuitaristChoreographyContinuity.h"
#include "Characters/Guitarist/GuitaristFoundationProfile.h"
#include "Characters/Guitarist/GuitaristModel.h"
#include "Foundation/GlimmetMonotonicClock.h"
#include "FramePathAllocations.h"
#include "UnitSequence.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;
using benchmarks::UnitSequence;

constexpr double frame = 1.0 / 60;

// The foundation's eight seconds played `repeats` times in a row, so one performance outlasts the run
// (beginning a performance builds a runtime and is no frame-path work).
VisualPerformanceProfile repeatedFoundation(int repeats) {
    VisualPerformanceProfile profile = GuitaristFoundationProfile::profile();
    const std::vector<VisualPerformanceCue> block = profile.cues;
    profile.cues.clear();
    profile.cues.reserve(block.size() * static_cast<std::size_t>(repeats));
    for (int i = 0; i < repeats; ++i) {
        for (VisualPerformanceCue cue : block) {
            cue.startTime += 8.0 * i;
            cue.endTime += 8.0 * i;
            profile.cues.push_back(cue);
        }
    }
    profile.duration = 8.0 * repeats;
    return profile;
}

constexpr int repeats = 5000;  // 40000 s: 2.4 million frames

// The clock advances one frame per step through the running performance.
void BM_GuitaristPerformingStep(benchmark::State& state) {
    static double now = 1000;
    GlimmetMonotonicClock::installSource([] { return now; });
    GuitaristModel model({}, UnitSequence());
    model.beginPerformance(repeatedFoundation(repeats), now, std::nullopt);
    // Warm: the report's storage has held every section name once.
    for (int i = 0; i < 8 * 60 + 1; ++i) {
        now += frame;
        model.step(frame);
    }
    runCountingAllocations(state, [&] {
        now += frame;
        benchmark::DoNotOptimize(model.step(frame));
    });
    if (!model.isVisualPerformancePreparingOrActive()) state.SkipWithError("the performance ran out");
    GlimmetMonotonicClock::installSource({});
}
BENCHMARK(BM_GuitaristPerformingStep)->Iterations(2'000'000);

// Sixty projections a second through the foundation's cue changes, reset when the position wraps.
void BM_GuitaristContinuityProject(benchmark::State& state) {
    GuitaristChoreographyContinuity continuity;
    double position = 0;
    runCountingAllocations(state, [&] {
        position = position < 8 ? position + frame : 0;
        const bool peak = position >= 2 && position < 5;
        benchmark::DoNotOptimize(continuity.project(
            position, peak ? VisualPerformanceStrumming::highEnergyAttack : VisualPerformanceStrumming::sustained,
            peak ? VisualPerformanceFretPosition::midNeck : VisualPerformanceFretPosition::lowNeck,
            peak ? VisualPerformanceHeadMotion::moderateHeadbang : VisualPerformanceHeadMotion::nod, false));
    });
}
BENCHMARK(BM_GuitaristContinuityProject);

}  // namespace

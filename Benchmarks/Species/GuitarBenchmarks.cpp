// The Guitar's frame path while it performs: one step at 60 Hz (it reconciles the performance with
// the clock every step) followed by the view applying the model. Goal: under 2 µs together.

#include "Characters/Guitar/GuitarProfiles.h"
#include "Characters/Guitar/GuitarView.h"
#include "BenchmarkApplication.h"
#include "Foundation/GlimmetMonotonicClock.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;

constexpr double frame = 1.0 / 60;

// The intro's sixteen seconds played `repeats` times in a row, so one performance outlasts the run
// (beginning a performance builds a runtime and is no frame-path work).
VisualPerformanceProfile repeatedIntro(int repeats) {
    VisualPerformanceProfile profile = GuitarIntroVisualProfile::profile();
    const std::vector<VisualPerformanceCue> block = profile.cues;
    profile.cues.clear();
    profile.cues.reserve(block.size() * static_cast<std::size_t>(repeats));
    for (int i = 0; i < repeats; ++i) {
        for (VisualPerformanceCue cue : block) {
            cue.startTime += 16.0 * i;
            cue.endTime += 16.0 * i;
            profile.cues.push_back(cue);
        }
    }
    profile.duration = 16.0 * repeats;
    return profile;
}

constexpr int repeats = 2500;  // 40000 s: 2.4 million frames

// The clock advances one frame per step through the running show; the view applies every step.
void BM_GuitarPerformingStepAndApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    static double now = 1000;
    GlimmetMonotonicClock::installSource([] { return now; });
    GuitarModel model;
    GuitarView view(std::make_shared<InMemoryPreferencesSuite>(), [](const char*) { return QImage(); });
    model.beginPerformance(repeatedIntro(repeats), now);
    // Warm: the report's storage has held every section name once.
    for (int i = 0; i < 16 * 60 + 1; ++i) {
        now += frame;
        model.step(frame);
        view.applyBehavior(model);
    }
    runCountingAllocations(state, [&] {
        now += frame;
        benchmark::DoNotOptimize(model.step(frame));
        view.applyBehavior(model);
    });
    if (!model.isVisualPerformancePreparingOrActive()) state.SkipWithError("the performance ran out");
    GlimmetMonotonicClock::installSource({});
}
BENCHMARK(BM_GuitarPerformingStepAndApply)->Iterations(2'000'000);

}  // namespace

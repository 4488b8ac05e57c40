#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "VisualPerformance/VisualPerformanceProfileCodec.h"
#include "VisualPerformance/VisualPerformanceRuntime.h"

using namespace glimmets;

namespace {

// 129 cues over a 64.5 s timeline on every lane: one cue every half second, the lanes taking turns,
// each cue lasting until its lane's next one starts (section and phase cues hold longer).
VisualPerformanceProfile longProfile() {
    std::vector<VisualPerformanceCue> cues;
    constexpr int count = 129;
    constexpr double step = 0.5;
    for (int i = 0; i < count; ++i) {
        const double start = i * step;
        const double end = start + step * static_cast<double>(visualPerformanceLaneCount);
        switch (static_cast<VisualPerformanceLane>(i % static_cast<int>(visualPerformanceLaneCount))) {
            case VisualPerformanceLane::section:
                cues.push_back({start, end, VisualPerformanceSectionID{"section-" + std::to_string(i)}});
                break;
            case VisualPerformanceLane::intensity: cues.push_back({start, end, VisualPerformanceIntensity::high}); break;
            case VisualPerformanceLane::strumming:
                cues.push_back({start, end, VisualPerformanceStrumming::highEnergyAttack});
                break;
            case VisualPerformanceLane::accent: cues.push_back({start, start + 0.2, VisualPerformanceAccent::strong}); break;
            case VisualPerformanceLane::fretPosition: cues.push_back({start, end, VisualPerformanceFretPosition::midNeck}); break;
            case VisualPerformanceLane::headMotion:
                cues.push_back({start, end, VisualPerformanceHeadMotion::moderateHeadbang});
                break;
            case VisualPerformanceLane::bodyMotion: cues.push_back({start, end, VisualPerformanceBodyMotion::lean}); break;
            case VisualPerformanceLane::guitarMotion: cues.push_back({start, start + 0.3, VisualPerformanceGuitarMotion::recoil}); break;
            case VisualPerformanceLane::stringLight: cues.push_back({start, end, VisualPerformanceStringLight::red}); break;
            case VisualPerformanceLane::phase: cues.push_back({start, end, VisualPerformancePhase::hold}); break;
        }
    }
    return {VisualPerformanceProfileID{"benchmark.long"}, 1, 1, std::nullopt, count * step + 5, std::nullopt,
            std::nullopt, std::move(cues)};
}

// One frame of a running performance: reconcile the runtime at 60 Hz steps across the timeline.
void BM_VisualPerformanceRuntimeReconcileActive(benchmark::State& state) {
    VisualPerformanceRuntime runtime(longProfile());
    runtime.prepare(0);
    const double duration = runtime.profile().duration;
    double now = 0;
    std::size_t cues = 0;
    for (auto _ : state) {
        now += 1.0 / 60;
        if (now >= duration) now = 0;  // wrap around on the timeline, never completing
        const auto snapshot = runtime.reconcile(now);
        cues += snapshot.performance ? snapshot.performance->activeCues.count() : 0;
        benchmark::DoNotOptimize(snapshot);
    }
    benchmark::DoNotOptimize(cues);
    if (runtime.session().phase() != VisualPerformanceSessionPhase::active) state.SkipWithError("not active");
}
BENCHMARK(BM_VisualPerformanceRuntimeReconcileActive);

// Reading the same profile from its JSON document, with validation (done once per performance).
void BM_VisualPerformanceProfileDecode(benchmark::State& state) {
    const std::string bytes = VisualPerformanceProfileCodec::encodeJSON(longProfile());
    for (auto _ : state) benchmark::DoNotOptimize(VisualPerformanceProfileCodec::decodeJSON(bytes));
}
BENCHMARK(BM_VisualPerformanceProfileDecode);

}  // namespace

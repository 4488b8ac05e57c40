// The micro-scene timelines are sampled once per display frame while a scene plays: each sample must
// stay well under a microsecond and must not allocate ("allocs/iter" shows it; a sample that allocates
// is reported as an error). Every run sweeps the whole scene so that each phase is sampled. The two-sine
// reference is the budget one hero-boss sample may spend on trigonometry.

#include "Interactions/MicroScenes/HeroBossMicroSceneTimeline.h"
#include "Interactions/MicroScenes/LowBridgeMicroSceneTimeline.h"
#include "Interactions/MicroScenes/MechClashDuelTimeline.h"
#include "Interactions/MicroScenes/NeonGauntletExteriorTimeline.h"

#include "AllocationCounting.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace glimmets;

namespace {

// Progress values of a 60 Hz frame clock over a scene of the given length, wrapping at the end.
class FrameProgress {
public:
    explicit FrameProgress(double duration) : step_(1.0 / (60 * duration)) {}
    double next() {
        progress_ += step_;
        if (progress_ > 1) progress_ -= 1;
        return progress_;
    }

private:
    double step_;
    double progress_ = 0;
};

template <class Sample>
void sampleEveryFrame(benchmark::State& state, double duration, Sample sample) {
    FrameProgress clock(duration);
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        auto value = sample(clock.next());
        benchmark::DoNotOptimize(value);
    }
    const std::size_t allocations = allocationCount.load() - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) state.SkipWithError("allocated");
}

void BM_HeroBossSample(benchmark::State& state) {
    sampleEveryFrame(state, HeroBossMicroSceneTimeline::duration,
                     [](double p) { return HeroBossMicroSceneTimeline::sample(p); });
}
BENCHMARK(BM_HeroBossSample);

void BM_LowBridgeSample(benchmark::State& state) {
    sampleEveryFrame(state, LowBridgeMicroSceneTimeline::duration,
                     [](double p) { return LowBridgeMicroSceneTimeline::sample(p); });
}
BENCHMARK(BM_LowBridgeSample);

void BM_MechClashDuelSample(benchmark::State& state) {
    const bool reducedMotion = state.range(0) != 0;
    sampleEveryFrame(state, MechClashDuelTimeline::duration,
                     [=](double p) { return MechClashDuelTimeline::sampleAtProgress(p, reducedMotion); });
}
BENCHMARK(BM_MechClashDuelSample)->ArgName("reducedMotion")->Arg(0)->Arg(1);

void BM_NeonGauntletExteriorSample(benchmark::State& state) {
    sampleEveryFrame(state, NeonGauntletExteriorTimeline::duration,
                     [](double p) { return NeonGauntletExteriorTimeline::sampleAtProgress(p); });
}
BENCHMARK(BM_NeonGauntletExteriorSample);

void BM_TwoSinesReference(benchmark::State& state) {
    sampleEveryFrame(state, HeroBossMicroSceneTimeline::duration,
                     [](double p) { return std::sin(3.0 * p) + std::sin(2.0 * p); });
}
BENCHMARK(BM_TwoSinesReference);

}  // namespace

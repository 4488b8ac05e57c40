// The street fighters' frame path, Vovad's and Razor's: a model step at 60 Hz through the free life
// (idles, walks, ambient and combat poses, attacks), a step with the view applying the model when nothing
// changed (held on guard), and the view applying an unchanged model. Goal: a step plus an unchanged apply
// under 1 µs, without allocating (the "allocs/iter" counter shows it).

#include "Characters/NeonGauntlet/RazorView.h"
#include "Characters/NeonGauntlet/VovadView.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;

struct Vovad {
    using Model = VovadModel;
    using View = VovadView;
    using Placeholder = PlaceholderVovadRenderer;
    static constexpr VovadCombatPose guard = VovadCombatPose::orthodoxGuard;
};
struct Razor {
    using Model = RazorModel;
    using View = RazorView;
    using Placeholder = PlaceholderRazorRenderer;
    static constexpr RazorCombatPose guard = RazorCombatPose::handsGuard;
};

template <class Fighter>
void BM_Step(benchmark::State& state) {
    typename Fighter::Model model;
    runCountingAllocations(state, [&] { benchmark::DoNotOptimize(model.step(1.0 / 60)); });
}

template <class Fighter>
void BM_StepAndUnchangedApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    typename Fighter::Model model;
    model.beginFightControl(Fighter::guard, 1);
    typename Fighter::View view(nullptr, std::make_unique<typename Fighter::Placeholder>());
    view.applyBehavior(model);
    runCountingAllocations(state, [&] {
        benchmark::DoNotOptimize(model.step(1.0 / 60));
        view.applyBehavior(model);
    });
}

template <class Fighter>
void BM_UnchangedApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    typename Fighter::Model model;
    typename Fighter::View view(nullptr, std::make_unique<typename Fighter::Placeholder>());
    view.applyBehavior(model);
    runCountingAllocations(state, [&] { view.applyBehavior(model); });
}

BENCHMARK_TEMPLATE(BM_Step, Vovad)->Name("BM_VovadStep");
BENCHMARK_TEMPLATE(BM_StepAndUnchangedApply, Vovad)->Name("BM_VovadStepAndUnchangedApply");
BENCHMARK_TEMPLATE(BM_UnchangedApply, Vovad)->Name("BM_VovadUnchangedApply");
BENCHMARK_TEMPLATE(BM_Step, Razor)->Name("BM_RazorStep");
BENCHMARK_TEMPLATE(BM_StepAndUnchangedApply, Razor)->Name("BM_RazorStepAndUnchangedApply");
BENCHMARK_TEMPLATE(BM_UnchangedApply, Razor)->Name("BM_RazorUnchangedApply");

}  // namespace

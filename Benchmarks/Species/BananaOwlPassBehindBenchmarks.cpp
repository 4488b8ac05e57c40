// The Banana Owl's pass-behind check runs every display frame while its cake is up: one owl's check over
// 32 creatures (none entering, so nothing changes) must stay under 2 µs and must not allocate; the
// "allocs/iter" counter shows it and a check that allocates is reported as an error.

#include "Characters/BananaOwl/BananaOwlPassBehindCoordinator.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "AllocationCounting.h"
#include "../../Tests/DesktopGlimmets/Characters/BananaOwl/BananaOwlTestSupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace glimmets;

namespace {

void BM_BananaOwlPassBehindCheck(benchmark::State& state) {
    owltest::OwlParticipant owl({4000, 0, 104, 80});
    owl.raiseCake();
    std::vector<std::unique_ptr<testsupport::FakeParticipant>> others;
    std::vector<GlimmetInteractionParticipant*> participants{&owl};
    for (int i = 1; i < state.range(0); ++i) {
        // Side by side along the floor, the nearest touching the owl's outer band only.
        others.push_back(std::make_unique<testsupport::FakeParticipant>("walker", DesktopRect{4000 - i * 70.0, 0, 104, 80}));
        participants.push_back(others.back().get());
    }
    BananaOwlPassBehindCoordinator coordinator;
    const GlimmetInteractionContext context{owl, participants};
    coordinator.tick(context, 1.0 / 60);  // the owl's map reaches its size once
    const std::size_t before = allocationCount.load();
    for (auto _ : state) benchmark::DoNotOptimize(coordinator.tick(context, 1.0 / 60));
    const std::size_t allocations = allocationCount.load() - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) state.SkipWithError("allocated");
    if (!owl.owl.isSmashArmed()) state.SkipWithError("the cake was smashed");
}
BENCHMARK(BM_BananaOwlPassBehindCheck)->Arg(32);

}  // namespace

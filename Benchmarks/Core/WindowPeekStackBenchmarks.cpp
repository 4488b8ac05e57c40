// The stacking decision a peeking creature makes on every follow sample (up to 15 a second while it
// peeks): whether another application covers its window, which window it goes above, and whether it
// fell behind. Linear in the windows; it must stay in the microseconds at a few hundred windows.

#include "Sensing/WindowPeek/WindowPeekCover.h"
#include "Sensing/WindowPeek/WindowPeekStack.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

using namespace glimmets;

namespace {

// `count` windows front first, every fifth one ours. The held window is the frontmost of other
// applications, so that both tests look at every window: the worst case.
std::vector<ExternalWindowSnapshot> desktop(int count) {
    std::vector<ExternalWindowSnapshot> windows;
    for (int i = 0; i < count; ++i) {
        ExternalWindowSnapshot w;
        w.id = ExternalWindowID{static_cast<std::uint32_t>(1000 + i)};
        w.bounds = {static_cast<double>(i % 40) * 20, static_cast<double>(i % 30) * 20, 400, 300};
        w.zOrderRank = i;
        w.eligibility = i % 5 == 0 ? ExternalWindowEligibility::excluded(ExternalWindowExclusionReason::glimmetOwned)
                                   : ExternalWindowEligibility::eligible();
        windows.push_back(w);
    }
    return windows;
}

void BM_WindowPeekStackingPerSample(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<ExternalWindowSnapshot> windows = desktop(count);
    const ExternalWindowSnapshot& held = windows[1];
    const ExternalWindowID peek = windows[static_cast<std::size_t>(count / 2)].id;
    const std::unordered_set<ExternalWindowID> others{windows[5].id, windows[10].id};
    WindowPeekCoverLatch latch{true};
    for (auto _ : state) {
        const bool covered = WindowPeekStack::coveredByAnotherApp(held.zOrderRank, peek, windows);
        const auto anchor = WindowPeekStack::anchor(held.id, peek, windows, others);
        const bool order = latch.shouldOrder(WindowPeekCover::isBehind(held.zOrderRank + 1, held.zOrderRank));
        benchmark::DoNotOptimize(covered);
        benchmark::DoNotOptimize(anchor);
        benchmark::DoNotOptimize(order);
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_WindowPeekStackingPerSample)->Arg(50)->Arg(400)->Arg(2000)->Complexity(benchmark::oN);

}  // namespace

// The keyboard stage's whole product pipeline run headlessly. A Live Sync flood of 1,000 key edges (a
// frame every other edge) must stay under 20 µs per edge, and leave every bounded store within the
// contract.

#include "Keyboard/Stage/KeyboardDuckIntegratedPerf.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace glimmets;

void BM_IntegratedFloodExact1000Edges(benchmark::State& state) {
    constexpr int edges = 1000;
    const std::vector<std::uint16_t> codes(KeyboardDuckIntegratedPerfSession::liveSyncCycleCodes.begin(),
                                           KeyboardDuckIntegratedPerfSession::liveSyncCycleCodes.end());
    KeyboardDuckIntegratedPerfSession session;
    session.selectLiveSync();
    for (auto _ : state) {
        session.floodExact(edges, codes);
    }
    const auto evidence = session.evidence();
    if (!evidence.allResourceBoundsWithinContract()) state.SkipWithError("a bounded store went over its capacity");
    state.SetItemsProcessed(state.iterations() * edges);
    state.counters["perEdge"] = benchmark::Counter(static_cast<double>(state.iterations() * edges),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["fxHighWater"] = static_cast<double>(evidence.fxHighWater);
}
BENCHMARK(BM_IntegratedFloodExact1000Edges)->Unit(benchmark::kMicrosecond);

}  // namespace

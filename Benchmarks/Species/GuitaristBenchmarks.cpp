// The Guitarist's layered frame choice with its shipped art: the thirteen availability lookups, the
// eleven art probes and the pose resolution that every layered draw runs before it paints.
// Goal: under 20 µs per frame.

#include "Characters/Guitarist/GuitaristLayeredPixelRenderer.h"
#include "Characters/Guitarist/GuitaristProductionArt.h"
#include "AllocationCounting.h"
#include "BenchmarkApplication.h"
#include "Runtime/Rendering/PixelArtStore.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <thread>

using namespace glimmets;

namespace {

void BM_GuitaristLayeredFrameChoice(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    if (!GuitaristProductionArt::isAvailable()) {
        state.SkipWithError("the Guitarist's art is not in the resource bundle");
        return;
    }
    GuitaristLayeredPixelRenderer renderer;
    GuitaristPresentationState presentation;
    presentation.headbangEnabled = true;
    presentation.choreographyMode = GuitaristChoreographyMode::high;
    renderer.choose(presentation);  // the measurements are cached from here on
    for (auto _ : state) {
        presentation.poseClock += 1.0 / 60;
        benchmark::DoNotOptimize(renderer.choose(presentation));
    }
    // The probes start background work (decodes and what follows them); left running it would allocate
    // inside a later benchmark's count, so wait until nothing allocates for a quarter of a second.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::size_t quietChecks = 0;
    while (quietChecks < 5 && std::chrono::steady_clock::now() < deadline) {
        const std::size_t before = benchmarks::allocationCount.load();
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const bool quiet = !PixelArtStore::shared().isDecodingAny() && benchmarks::allocationCount.load() == before;
        quietChecks = quiet ? quietChecks + 1 : 0;
    }
}
BENCHMARK(BM_GuitaristLayeredFrameChoice);

}  // namespace

// The returning prop: fitting a path into the playfield runs once per throw and must stay bounded even
// when nothing fits; a flight frame (live owner report, session tick, presentation tick) runs every
// display frame and must not allocate. The "allocs/iter" counter shows it and a frame that allocates
// is reported as an error.

#include "WorldObjects/GlimmetReturningPropPath.h"
#include "WorldObjects/GlimmetReturningPropPresentation.h"
#include "WorldObjects/GlimmetReturningPropSession.h"
#include "AllocationCounting.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

using namespace glimmets;

namespace {

const DesktopRect screen{0, 0, 1440, 900};

// A path that fits as authored: the common throw, a few sample sets.
void BM_ReturningPropConstrainPathThatFits(benchmark::State& state) {
    const GlimmetReturningPropPath path{{248, 152.8}, {760, 178}, {700, 148}, 40, {248, 152.8}};
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(GlimmetReturningPropGeometry::constrainPath(path, screen, 24, 36));
    }
    benchmarks::requireNoAllocations(state, before, "allocated");
}
BENCHMARK(BM_ReturningPropConstrainPathThatFits);

// The worst case: the return point sits on the playfield's far edge, so every arc test, every
// shortening step and the last resort run; the turning point starts inside the contact disk.
void BM_ReturningPropConstrainPathWorstCase(benchmark::State& state) {
    const GlimmetReturningPropPath path{{300, 450}, {2000, 455}, {1300, 450}, 40, {5000, 450}};
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(GlimmetReturningPropGeometry::constrainPath(path, screen, 24, 4000));
    }
    benchmarks::requireNoAllocations(state, before, "allocated");
    const auto result = GlimmetReturningPropGeometry::constrainPath(path, screen, 24, 4000);
    if (result.isFullyContained || !result.didShorten || result.arcAmplitude != 0) {
        state.SkipWithError("not the worst case");
    }
}
BENCHMARK(BM_ReturningPropConstrainPathWorstCase);

// One display frame of a flight at 60 Hz, started over when it ends.
void BM_ReturningPropFlightFrame(benchmark::State& state) {
    GlimmetReturningPropSessionInputs in;
    in.identity = {"throw-1", "abuela", std::string("grandson")};
    in.contactEnabled = true;
    in.tuning = {0.45, 0.12, 0.6, 0.15, 0.3};
    in.path = GlimmetReturningPropPath{{248, 152.8}, {760, 178}, {700, 148}, 40, {248, 152.8}};
    in.returnAnchorPolicy = GlimmetReturningPropReturnAnchorPolicy::followLiveOwner;
    in.playfield = GlimmetReturningPropFrozenPlayfield(screen);
    in.authoredArcAmplitude = 36;
    GlimmetReturningPropSession session(in);
    GlimmetReturningPropPresentationDriver driver(12);
    session.begin();
    driver.attach();
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        if (session.isTerminal()) {
            session.begin();
            driver.attach();
        }
        session.updateLiveOwnerReturn({248, 152.8});
        session.tick(1.0 / 60);
        benchmark::DoNotOptimize(driver.tick(session.sample(), 1.0 / 60));
    }
    benchmarks::requireNoAllocations(state, before, "allocated");
}
BENCHMARK(BM_ReturningPropFlightFrame);

}  // namespace

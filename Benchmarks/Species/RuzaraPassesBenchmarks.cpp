// Ruzara's two per-frame passes (the pointer rivalry, then the teleport) over fifty creatures of which
// one is Ruzara, with the pointer near him. Goal: both passes under 10 µs a frame, without allocating
// ("allocs/iter"). Runs offscreen.

#include "Characters/Mopson/MopsonModel.h"
#include "Characters/Mopson/MopsonView.h"
#include "Characters/Ruzara/RuzaraModel.h"
#include "Characters/Ruzara/RuzaraPointerRivalryCoordinator.h"
#include "Characters/Ruzara/RuzaraTeleportCoordinator.h"
#include "Characters/Ruzara/RuzaraView.h"
#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Windowing/GlimmetHostEnvironment.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Windowing/MacDockGeometryProbe.h"
#include "AllocationCounting.h"
#include "BenchmarkApplication.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace glimmets;

namespace {

// A host environment whose dock probe and display clock both read `now`, which stays at 100 for
// the whole run.
struct Desk {
    InMemoryPreferencesSuite defaults;
    QtGlimmetScreenSource screens;
    double now = 100;
    // The probe and the clock capture `this`, so a Desk must stay where it was built;
    // `environment` holds the members above it, and declaration order makes them exist first.
    MacDockGeometryProbe probe{screens, [this] { return now; }};
    GlimmetDisplayClock clock{GlimmetDisplayClock::Environment{[this] { return now; }, [] { return false; }}};
    GlimmetNotificationCenter notifications;
    GlimmetHostEnvironment environment{defaults, screens, probe, clock, notifications};
    GlimmetWorldFrameContext context;
    GlimmetWindowController* ruzara = nullptr;

    Desk() {
        // Forty-nine Mopsons plus Ruzara make the fifty creatures.
        for (int i = 0; i < 49; ++i) {
            context.participants.push_back(GlimmetWindowController::make(
                MopsonModel::catalogued(), std::make_unique<MopsonView>(std::make_unique<PlaceholderMopsonRenderer>()),
                std::string("mopson"), 0, environment));
        }
        auto host = GlimmetWindowController::make(
            std::make_unique<RuzaraModel>(RuzaraTuning(), 1.0, nullptr, [] { return 0.99; }),
            std::make_unique<RuzaraView>(std::make_unique<PlaceholderRuzaraRenderer>(), [] { return false; }),
            std::string("ruzara"), 0, environment);
        ruzara = host.get();
        // Inserted in the middle, at index 25; the list shares ownership of the host, so `ruzara`
        // stays valid after `host` goes out of scope.
        context.participants.insert(context.participants.begin() + 25, host);
        // The pointer resting near him, sampled without a jump.
        GlimmetPointerMicroPhysicsWorldFrame pointer;
        const DesktopRect frame = host->panelFrame();
        // The pointer sits 20 px right of his right edge at his vertical middle; both points are
        // equal, so the sample shows no jump.
        pointer.sample = GlimmetPointerMicroPhysicsSample({frame.maxX() + 20, frame.midY()},
                                                          DesktopPoint{frame.maxX() + 20, frame.midY()}, 1.0 / 60, {0, 0},
                                                          true, 1);
        // Keyed by his participant id; the other 49 creatures get no relation.
        pointer.relations[host->participantId()] = GlimmetPointerRelation::near;
        context.pointerMicroPhysics = pointer;
        context.deltaTime = 1.0 / 60;
    }
};

void BM_RuzaraPassesOverFiftyCreatures(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    Desk desk;
    // Sixty passes, one second of frames, run before counting begins.
    for (int i = 0; i < 60; ++i) {
        RuzaraPointerRivalryCoordinator::runPass(desk.context);
        RuzaraTeleportCoordinator::runPass(desk.context);
    }
    // The allocation count is only reported here; unlike the ride benchmark, a pass that allocates
    // is not marked as an error.
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        RuzaraPointerRivalryCoordinator::runPass(desk.context);
        RuzaraTeleportCoordinator::runPass(desk.context);
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocationCount.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RuzaraPassesOverFiftyCreatures)->Unit(benchmark::kMicrosecond);

}  // namespace

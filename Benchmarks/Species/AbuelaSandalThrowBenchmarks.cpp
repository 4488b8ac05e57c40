// The sandal throw's share of every world pass while nothing happens: the pass's interrupt checks and
// mischief drain, then the tick of an idle Abuela (a Grandson beside her, no throw, no mischief, no
// cooldown). Goal: under 0.5 µs together, without allocating (the "allocs/iter" counter shows it).

#include "Characters/Abuela/AbuelaModel.h"
#include "Characters/Abuela/AbuelaSandalThrowCoordinator.h"
#include "Characters/Grandson/GrandsonModel.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "World/HarmlessMischiefLog.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"
#include "../../Tests/DesktopGlimmets/Characters/Abuela/SandalThrowCreature.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace glimmets;

namespace {

void BM_AbuelaSandalThrowQuietWorldPass(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    HarmlessMischiefLog::reset();
    AbuelaSandalThrowCoordinator::Services services;
    services.reducedMotion = [] { return false; };
    services.soundEnabled = [](const GlimmetInteractionParticipant&) { return false; };
    services.playCue = [](const std::string&, bool) {};
    services.announce = [](std::string_view) {};
    services.sandalImage = [](const std::string&) { return PixelArtImageRef(); };
    AbuelaSandalThrowCoordinator coordinator(std::move(services));
    sandaltest::Creature abuela("abuela", std::make_unique<AbuelaModel>(), {300, 0, 104, 80});
    sandaltest::Creature grandson("grandson", std::make_unique<GrandsonModel>(), {500, 0, 104, 80});
    std::vector<GlimmetInteractionParticipant*> participants{&abuela, &grandson};
    const GlimmetInteractionContext context{abuela, participants};
    benchmarks::runCountingAllocations(state, [&] {
        coordinator.beginWorldInteractionPass(participants);
        if (coordinator.handles(abuela)) benchmark::DoNotOptimize(coordinator.tick(context, 1.0 / 60));
    });
    if (coordinator.isBusy()) state.SkipWithError("a throw started");
}
BENCHMARK(BM_AbuelaSandalThrowQuietWorldPass);

}  // namespace

// A survivor's and a zombie's step as the host calls it at 60 Hz, with the roaming context passed
// before every step: idles, walks to floor waypoints, solo routines, and now and then a throw and a
// landing. Goal: one step under 1 µs, without allocating (the "allocs/iter" counter).

#include "Characters/SurvivorZombie/SurvivorModel.h"
#include "Characters/SurvivorZombie/ZombieModel.h"
#include "FramePathAllocations.h"
#include "UnitSequence.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;
using benchmarks::UnitSequence;

// One 1920-point screen with its floor at 0; the panel follows the model's displacement.
template <class Model>
void runLife(benchmark::State& state, Model& model) {
    GlimmetRoamingContext context{{0, 0, 1920, 1040}, {900, 0}, {104, 144}, true};
    int steps = 0;
    runCountingAllocations(state, [&] {
        if (++steps % 10000 == 0) model.release({180, 420});
        if (model.isAirborne() && steps % 10000 == 90) {
            context.origin.y = 0;
            model.land();
        }
        model.updateRoamingContext(context);
        const DesktopPoint moved = model.step(1.0 / 60);
        context.origin.x += moved.x;
        context.origin.y = std::max(0.0, context.origin.y + moved.y);
        benchmark::DoNotOptimize(moved);
    });
}

void BM_SurvivorStep(benchmark::State& state) {
    SurvivorModel model(SurvivorProfile::scrapper, std::nullopt, {}, UnitSequence());
    runLife(state, model);
}
BENCHMARK(BM_SurvivorStep);

void BM_ZombieStep(benchmark::State& state) {
    ZombieModel model(ZombieProfile::shambler, std::nullopt, {}, UnitSequence());
    runLife(state, model);
}
BENCHMARK(BM_ZombieStep);

}  // namespace

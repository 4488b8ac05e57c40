// The circus acts' share of every display frame while nothing is running: the cannon payload, cannon
// carry and prank coordinators begin their pass over 50 creatures and tick the cannon and the clown (he
// is cooling down after a prank, so neither act may start). Under 10 µs and no allocation; the
// "allocs/iter" counter shows it and a pass that allocates is reported as an error.

#include "Interactions/Circus/CannonPayloadInteractionCoordinator.h"
#include "Interactions/Circus/ClownCannonCarryInteractionCoordinator.h"
#include "Interactions/Circus/ClownPrankInteractionCoordinator.h"
#include "AllocationCounting.h"
#include "../../Tests/DesktopGlimmets/Interactions/Circus/CircusTestSupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace glimmets;
using namespace glimmets::circustest;

namespace {

void BM_CircusJointActsIdlePass(benchmark::State& state) {
    auto panels = std::make_shared<RecordingPanels>();
    auto cannonPayload = std::make_shared<CannonPayloadInteractionCoordinator>(panels, [](auto&&...) {});
    ClownCannonCarryInteractionCoordinator carry(cannonPayload, panels, [] { return 0.0; });
    ClownPrankInteractionCoordinator prank(panels);

    std::vector<std::shared_ptr<Creature>> creatures{cannonAt({900, 0, 120, 80}), clownAt({100, 0, 104, 80}),
                                                     seaLionAt({300, 0, 104, 80})};
    creatures[1]->model<ClownModel>().beginPrankCooldown(1e9);
    while (creatures.size() < static_cast<std::size_t>(state.range(0))) {
        creatures.push_back(seaLionAt({20.0 * static_cast<double>(creatures.size()), 0, 104, 80}));
    }
    std::vector<GlimmetInteractionParticipant*> participants;
    for (const auto& c : creatures) participants.push_back(c.get());
    const GlimmetInteractionContext cannonContext{*creatures[0], participants};
    const GlimmetInteractionContext clownContext{*creatures[1], participants};

    const auto pass = [&] {
        cannonPayload->beginWorldInteractionPass(participants);
        carry.beginWorldInteractionPass(participants);
        prank.beginWorldInteractionPass(participants);
        bool changed = cannonPayload->tick(cannonContext, 1.0 / 60);
        changed |= carry.tick(clownContext, 1.0 / 60);
        changed |= prank.tick(clownContext, 1.0 / 60);
        return changed;
    };
    pass();
    const std::size_t before = allocationCount.load();
    for (auto _ : state) benchmark::DoNotOptimize(pass());
    const std::size_t allocations = allocationCount.load() - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) state.SkipWithError("allocated");
    if (carry.activeClown() || prank.activeClown() || cannonPayload->activeCannon()) state.SkipWithError("an act started");
}
BENCHMARK(BM_CircusJointActsIdlePass)->Arg(50);

}  // namespace

// The street fight, the dragon's battle and the banana hunt in the world pass with no act running: fifty
// creatures (Vovad and Razor too far apart to square up, a dragon still in its egg, and knights), the pass
// begun on all three coordinators, then every creature ticked by those that handle it. Goal: under 10 µs a
// pass without allocating ("allocs/iter" shows it).

#include "Characters/Dragon/DragonModel.h"
#include "Characters/Knight/KnightModel.h"
#include "Characters/NeonGauntlet/RazorModel.h"
#include "Characters/NeonGauntlet/VovadModel.h"
#include "Interactions/DragonKnight/DragonKnightBattleCoordinator.h"
#include "Interactions/MonkeyBananaTree/MonkeyBananaTreeInteractionCoordinator.h"
#include "Interactions/NeonGauntlet/VovadRazorFightCoordinator.h"
#include "FramePathAllocations.h"
#include "../../Tests/DesktopGlimmets/Interactions/Shared/InteractionTestHosts.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace glimmets;
using namespace glimmets::interactiontest;

namespace {

class NoFire final : public DragonKnightBattleCoordinator::Fire {
public:
    void show(DesktopPoint, DesktopPoint, GlimmetInteractionParticipant&, bool) override {}
    void hide() override {}
};

void BM_FightsAndHuntsIdleWorldPass(benchmark::State& state) {
    auto hosts = std::make_shared<Hosts>();
    VovadRazorFightCoordinator fight([] { return 0.5; }, hosts, [](const VovadRazorFightCompletion&, const std::string&) {});
    DragonKnightBattleCoordinator battle(std::make_shared<NoFire>(),
                                         [] { return GlimmetRuntimeAdmissionOutcome::admit; }, hosts);
    MonkeyBananaTreeInteractionCoordinator hunt(hosts);
    std::vector<std::unique_ptr<Creature>> owned;
    owned.push_back(creature("vovad", std::make_unique<VovadModel>(), {64, 80}, 200));
    owned.push_back(creature("razor", std::make_unique<RazorModel>(), {64, 80}, 1400));
    owned.push_back(creature("dragon", std::make_unique<DragonModel>(DragonTuning{}, [] { return std::string("h"); },
                                                                     [] { return std::string("a"); }),
                             {104, 96}, 700));
    while (owned.size() < 50) {
        owned.push_back(creature("knight", std::make_unique<KnightModel>(KnightTuning{}, [] { return 1.0; }), {64, 80},
                                 100 + 25.0 * static_cast<double>(owned.size())));
    }
    std::vector<GlimmetInteractionParticipant*> participants;
    for (const auto& c : owned) participants.push_back(c.get());
    GlimmetInteractionCoordinator* coordinators[] = {&battle, &fight, &hunt};
    const auto pass = [&] {
        for (GlimmetInteractionCoordinator* coordinator : coordinators) coordinator->beginWorldInteractionPass(participants);
        for (GlimmetInteractionParticipant* creature : participants) {
            const GlimmetInteractionContext context{*creature, participants};
            for (GlimmetInteractionCoordinator* coordinator : coordinators) {
                if (coordinator->handles(*creature)) benchmark::DoNotOptimize(coordinator->tick(context, 1.0 / 60));
            }
        }
    };
    pass();  // the first pass sizes the reused buffers
    benchmarks::runCountingAllocations(state, pass);
    if (fight.stage() != VovadRazorFightCoordinator::Stage::idle || battle.blocksLanded() != 0) {
        state.SkipWithError("an act started");
    }
}
BENCHMARK(BM_FightsAndHuntsIdleWorldPass);

}  // namespace

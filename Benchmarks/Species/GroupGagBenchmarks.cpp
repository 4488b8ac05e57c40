// The group gags of the grumpy cats and the goats run in every world pass: the four cat coordinators and
// the group stare offered every creature, then the domino chain and the hay-bale beat. A pass over the
// thirteen spring-mounted grumps and the six goats with every gag busy (a zero step holds each engine in
// its beat) should stay under 20 µs; its allocations are shown in "allocs/iter" (the engines hand their
// drives over in fresh vectors). A pass over creatures that are neither cats nor goats costs each
// coordinator one type test per creature and must not allocate at all.

#include "Characters/OverlyGrumpyCats/SpringLoadedGagCoordinators.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "Characters/SillyBillies/BiscuitModel.h"
#include "Characters/SillyBillies/SillyBillyBaleEnsembleCoordinator.h"
#include "Characters/SillyBillies/SillyBillyDominoCoordinator.h"
#include "Characters/SillyBillies/SillyBillyGoats.h"
#include "Characters/SillyBillies/SillyBillyGroupStareCoordinator.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"
#include "AllocationCounting.h"
#include "FramePathAllocations.h"
#include "../../Tests/DesktopGlimmets/Characters/GroupGagTestSupport.h"
#include "../../Tests/Support/StubGlimmetBehavior.h"

#include <benchmark/benchmark.h>

using namespace glimmets;

namespace {

struct GroupGagWorld {
    testsupport::GagDesk desk;
    GreatYawnCoordinator yawn{[] { return false; }};
    HissBattleCoordinator hiss{[] { return false; }};
    RoyalRivalryCoordinator rivalry{[] { return false; }};
    SilentAgreementCoordinator agreement{[] { return false; }};
    SillyBillyGroupStareCoordinator stare{[] { return false; }};
    SillyBillyDominoCoordinator domino{[] { return false; }};
    SillyBillyBaleEnsembleCoordinator bale{[] { return false; }, [](const DesktopRect&, std::string& name) {
                                               name = "screen";
                                               return true;
                                           }};
    std::vector<GlimmetHayBale> bales{{"1", {5200, 0, 60, 40}}};
    std::array<GlimmetInteractionCoordinator*, 5> coordinators{&rivalry, &yawn, &agreement, &hiss, &stare};

    // The roster's pass: the hooks, then every coordinator offered every creature.
    void pass(double step) {
        domino.tickFrame(desk.participants, step);
        bale.tickFrame(desk.participants, bales, 100);
        for (auto* c : coordinators) c->beginWorldInteractionPass(desk.participants);
        for (auto* source : desk.participants) {
            const GlimmetInteractionContext context{*source, desk.participants};
            for (auto* c : coordinators) {
                if (c->handles(*source)) benchmark::DoNotOptimize(c->tick(context, step));
            }
        }
    }
};

void BM_GroupGagsBusyPass(benchmark::State& state) {
    GroupGagWorld world;
    double x = 0;
    // The six cats close together, the gargoyles and the spring beside them.
    for (SpringLoadedGrumpIdentity identity : SpringLoadedGrumpIdentities::allCases) {
        world.desk.add(std::make_unique<SpringLoadedGrumpModel>(identity, [] { return 0.0; }), {x, 0, 216, 276});
        x += 60;
    }
    // Goats by the bale; Tippy has fainted, so the chain and the stare begin.
    x = 5000;
    testsupport::GagCreature* tippy = nullptr;
    for (int i = 0; i < 6; ++i) {
        std::unique_ptr<GlimmetBehavior> goat;
        switch (i) {
        case 0: goat = std::make_unique<EarlModel>(); break;
        case 1: goat = std::make_unique<NibblesModel>(); break;
        case 2: goat = std::make_unique<PlonkModel>(); break;
        case 3: goat = std::make_unique<StumpsModel>(); break;
        case 4: goat = std::make_unique<BiscuitModel>(); break;
        default: goat = std::make_unique<TippyModel>(); break;
        }
        auto& added = world.desk.add(std::move(goat), {x, 0, 80, 80});
        if (i == 5) tippy = &added;
        x += 50;
    }
    world.pass(0.05);
    tippy->model<TippyModel>().beginClickFaint();
    world.pass(0.05);
    world.pass(0.05);
    if (!world.domino.clock().isPending() || !world.stare.engine().active() || !world.hiss.engine().isPlaying()) {
        state.SkipWithError("a gag is not busy");
        return;
    }
    const std::size_t before = allocationCount.load();
    for (auto _ : state) world.pass(0);
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocationCount.load() - before),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GroupGagsBusyPass)->Unit(benchmark::kMicrosecond);

void BM_GroupGagsPassWithoutCatsOrGoats(benchmark::State& state) {
    GroupGagWorld world;
    world.bales.clear();
    for (int i = 0; i < 19; ++i) world.desk.add(std::make_unique<testsupport::StubGlimmetBehavior>(), {i * 100.0, 0, 80, 80});
    world.pass(0.05);
    benchmarks::runCountingAllocations(state, [&] { world.pass(1.0 / 60); });
}
BENCHMARK(BM_GroupGagsPassWithoutCatsOrGoats);

}  // namespace

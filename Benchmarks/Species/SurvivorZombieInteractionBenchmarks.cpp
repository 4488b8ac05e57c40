// Survivors and zombies in the world pass: two scouts, two scrappers, two rushers and two shamblers, each
// survivor paired with a zombie 300 points away, through the survivor-pair, zombie-pair and encounter
// coordinators (the pass begun, then every creature ticked). The creatures are put back in place each
// time, so that every pass keeps and moves the same pairs. Goal: under 20 µs a pass. A marker shown again
// where it stands asks for no repaint ("repaints/iter" stays 0).

#include "Interactions/SurvivorZombie/SurvivorPairInteractionCoordinator.h"
#include "Interactions/SurvivorZombie/SurvivorZombieInteractionCoordinator.h"
#include "Characters/SurvivorZombie/SurvivorZombieMarkers.h"
#include "Interactions/SurvivorZombie/ZombiePairInteractionCoordinator.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "BenchmarkApplication.h"
#include "../../Tests/DesktopGlimmets/Interactions/SurvivorZombie/SurvivorZombieTestCreatures.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace glimmets;
using namespace glimmets::survivorzombietest;

namespace {

// Eight creatures in four survivor and zombie pairs go through the three coordinators each
// iteration, from the same starting places every time.
void BM_SurvivorZombiePairedWorldPass(benchmark::State& state) {
    const auto normal = [](const GlimmetInteractionParticipant&) { return GlimmetActivityMode::normal; };
    // Its callable always returns 0.5, as does the encounter coordinator's, so each call gets the
    // same value.
    SurvivorPairInteractionCoordinator pairs([] { return 0.5; }, normal);
    ZombiePairInteractionCoordinator zombies(normal);
    // Every visibility hook does nothing and no participant counts as converted from a survivor,
    // so no marker is shown.
    SurvivorZombieInteractionCoordinator encounters(
        [] { return 0.5; },
        {.setBurialMoundVisible = [](GlimmetInteractionParticipant&, bool) {},
         .setSurvivorSaveVisible = [](GlimmetInteractionParticipant&, bool) {},
         .setSurvivorRestoreVisible = [](GlimmetInteractionParticipant&, bool) {},
         .convertedFromSurvivorSpeciesId = [](const GlimmetInteractionParticipant&) -> std::optional<std::string> {
             return std::nullopt;
         },
         .requestSurvivorConversion = [](GlimmetInteractionParticipant&) {}});
    std::vector<std::unique_ptr<Creature>> owned;
    const SurvivorProfile survivors[] = {SurvivorProfile::scout, SurvivorProfile::scrapper, SurvivorProfile::scout,
                                         SurvivorProfile::scrapper};
    const ZombieProfile foes[] = {ZombieProfile::rusher, ZombieProfile::shambler, ZombieProfile::shambler,
                                  ZombieProfile::rusher};
    // Survivor i stands at 200 + 1200i and its zombie at 500 + 1200i: for i = 1 they are at 1400
    // and 1700, 300 apart, while the next survivor is 900 beyond that zombie.
    for (int i = 0; i < 4; ++i) {
        owned.push_back(survivorAt(survivors[i], 200 + 1200.0 * i));
        owned.push_back(zombieAt(foes[i], 500 + 1200.0 * i));
    }
    std::vector<Creature*> creatures;
    std::vector<DesktopRect> places;
    // Each creature's starting frame is kept beside it so the measured loop can put it back.
    for (const auto& c : owned) {
        creatures.push_back(c.get());
        places.push_back(c->frame);
    }
    // The coordinators take base pointers; this copy converts each one once, outside the loop.
    std::vector<GlimmetInteractionParticipant*> participants(creatures.begin(), creatures.end());
    GlimmetInteractionCoordinator* coordinators[] = {&pairs, &zombies, &encounters};
    for (auto _ : state) {
        // Ticks move the creatures, so without this reset later passes would see pairs that have
        // drifted.
        for (std::size_t i = 0; i < creatures.size(); ++i) creatures[i]->frame = places[i];
        for (GlimmetInteractionCoordinator* coordinator : coordinators) coordinator->beginWorldInteractionPass(participants);
        for (Creature* creature : creatures) {
            const GlimmetInteractionContext context{*creature, participants};
            for (GlimmetInteractionCoordinator* coordinator : coordinators) {
                if (coordinator->handles(*creature)) benchmark::DoNotOptimize(coordinator->tick(context, 1.0 / 60));
            }
        }
    }
    // After the run the four pairs must exist and no fight may have begun; either failure marks
    // the run as an error.
    if (encounters.pairCount() != 4) state.SkipWithError("the four pairs did not form");
    if (encounters.encounterPhase() != SurvivorZombieInteractionCoordinator::EncounterPhase::idle) {
        state.SkipWithError("a fight started");
    }
}
BENCHMARK(BM_SurvivorZombiePairedWorldPass);

// Shows the rescue marker again at the same point each iteration and reports the repaint requests
// that this causes.
void BM_SurvivorZombieMarkerShownInPlace(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    GlimmetPanel creature({104, 80});
    SurvivorZombieRescueOverlay overlay;
    const auto mode = SurvivorZombieRescueMode::restoreFromConversion("survivor-scout");
    // The first showing, outside the loop, places the marker; the measured ones repeat it
    // unchanged.
    overlay.show({300, 40}, creature, mode, 1);
    // Repaint requests made before measuring are taken away from the total.
    const int before = overlay.markerView().repaintRequests();
    for (auto _ : state) overlay.show({300, 40}, creature, mode, 1);
    // Only reported: a repaint here does not fail the run.
    state.counters["repaints/iter"] = benchmark::Counter(
        static_cast<double>(overlay.markerView().repaintRequests() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SurvivorZombieMarkerShownInPlace);

}  // namespace

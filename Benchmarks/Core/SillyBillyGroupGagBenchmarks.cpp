// The three Silly Billy group gags run in every world pass, on the main thread, with every goat on the
// desktop. Nearly all passes are quiet (nothing starts), so a quiet pass over twelve goats and three hay
// bales must stay under 1 µs and must not allocate; "allocs/iter" shows it and an allocating pass is an
// error.

#include "Characters/SillyBillies/SillyBillyBaleEnsemble.h"
#include "Characters/SillyBillies/SillyBillyDomino.h"
#include "Characters/SillyBillies/SillyBillyGroupStareEngine.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace glimmets;
using glimmets::benchmarks::runCountingAllocations;

namespace {

constexpr int goatCount = 12;

std::string species(int i) { return std::string(SillyBillyGroupGag::floorGoatSpeciesIDs[i % 6]); }

// Participant ids as the roster hands them out.
SillyBillyGoatID id(int i) { return SillyBillyGroupGag::goatID(4200 + i); }

// Each bale has two idle goats beside it, one short of a beat; the other goats walk between the bales
// or idle far off, so every bale is looked at in full and none gathers three.
void BM_SillyBillyBaleEnsembleQuietPass(benchmark::State& state) {
    const std::vector<SillyBillyBaleEnsemble::BaleFrame> bales = {{"bale-1", 200, 40}, {"bale-2", 700, 40},
                                                                  {"bale-3", 1200, 40}};
    std::vector<SillyBillyBaleEnsemble::GoatFrame> goats;
    for (int i = 0; i < goatCount; ++i) {
        const bool besideABale = i < 6;
        const double x = besideABale ? 200 + 500 * (i / 2) + (i % 2 == 0 ? -60 : 90) : 450 + 500 * (i % 3);
        goats.push_back({id(i), species(i), x, 40, besideABale || i >= 9, false, false});
    }
    SillyBillyBaleEnsembleSession session;
    if (session.consider("desktop", 0, goats, bales, false) != SillyBillyBaleEnsemble::Step::quiet) {
        state.SkipWithError("not a quiet pass");
    }
    double now = 0;
    runCountingAllocations(state, [&] {
        now += 1.0 / 60;
        benchmark::DoNotOptimize(session.consider("desktop", now, goats, bales, false));
    });
    if (session.activeBeat()) state.SkipWithError("a beat started");
}
BENCHMARK(BM_SillyBillyBaleEnsembleQuietPass);

std::vector<SillyBillyDominoCandidate> dominoGoats() {
    std::vector<SillyBillyDominoCandidate> goats;
    for (int i = 0; i < goatCount; ++i) {
        const auto availability =
            i % 4 == 3 ? SillyBillyDominoAvailability::walking : SillyBillyDominoAvailability::idle;
        goats.push_back({id(i), species(i), 100.0 * i, 40, availability});
    }
    return goats;
}

// The domino pass with no chain running: every goat lying in a faint is asked whether it starts one, and
// the idle clock is ticked.
void BM_SillyBillyDominoQuietPass(benchmark::State& state) {
    auto goats = dominoGoats();
    goats[5].availability = SillyBillyDominoAvailability::blocked;
    SillyBillyDominoClock clock;
    runCountingAllocations(state, [&] {
        int starts = 0;
        for (const SillyBillyDominoCandidate& goat : goats) {
            if (goat.availability == SillyBillyDominoAvailability::blocked &&
                SillyBillyDomino::shouldStart(goat.speciesID, false)) {
                ++starts;
            }
        }
        benchmark::DoNotOptimize(starts);
        benchmark::DoNotOptimize(clock.tick(1.0 / 60));
    });
}
BENCHMARK(BM_SillyBillyDominoQuietPass);

// The costliest decision of a chain: the next link among twelve goats, four of them in the chain already.
void BM_SillyBillyDominoNextLink(benchmark::State& state) {
    const auto goats = dominoGoats();
    const SillyBillyDomino::IDSet chain = {id(0), id(1), id(2), id(3)};
    runCountingAllocations(state, [&] {
        benchmark::DoNotOptimize(
            SillyBillyDomino::nextInChain(goats[3].id, goats[3].floorX, goats[3].floorY, goats, chain, false));
    });
    const auto* next =
        SillyBillyDomino::nextInChain(goats[3].id, goats[3].floorX, goats[3].floorY, goats, chain, false);
    if (next != &goats[4]) state.SkipWithError("the wrong link");
}
BENCHMARK(BM_SillyBillyDominoNextLink);

// Twelve goats, one of them lying in a faint it fell into earlier, the rest idle: no stare starts.
void BM_SillyBillyGroupStareQuietPass(benchmark::State& state) {
    std::vector<SillyBillyGroupStareGoat> goats;
    for (int i = 0; i < goatCount; ++i) {
        goats.push_back({id(i), species(i), 100.0 * i, i != 5, false, i == 5});
    }
    SillyBillyGroupStareEngine engine;
    engine.tick(goats, 1.0 / 60, true);  // seen fallen under reduced motion: no stare for that faint
    runCountingAllocations(state, [&] { benchmark::DoNotOptimize(engine.tick(goats, 1.0 / 60, false)); });
    if (engine.active() != nullptr) state.SkipWithError("a stare started");
}
BENCHMARK(BM_SillyBillyGroupStareQuietPass);

}  // namespace

// The four multi-cat gag engines tick once per world pass with every grumpy cat on the desktop, on the main
// thread. With all six cats present each tick must stay under 2 µs, both while a gag plays and on the tick
// that pairs the cats and builds the script.

#include "Characters/OverlyGrumpyCats/GreatYawnEngine.h"
#include "Characters/OverlyGrumpyCats/HissBattleEngine.h"
#include "Characters/OverlyGrumpyCats/RoyalRivalryEngine.h"
#include "Characters/OverlyGrumpyCats/SilentAgreementEngine.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace glimmets;

namespace {

// The six cats side by side, with identifiers as long as the roster's UUIDs.
std::vector<GrumpyCatGagCat> sixCats() {
    const char* species[] = {"sir-hissington", "princess-displeasure", "grumbleton",
                             "crankles",       "lord-void",            "tiny-fury"};
    std::vector<GrumpyCatGagCat> cats;
    for (int i = 0; i < 6; ++i) {
        cats.push_back(GrumpyCatGagCat{"6F9619FF-8B86-D011-B42D-00CF4FC964F" + std::to_string(i), species[i],
                                       DesktopRect{120.0 * i, 40, 216, 276}, true});
    }
    return cats;
}

// A zero step keeps the engine in the same beat, so every iteration does the full work of a playing tick.
template <class Engine>
void tickWhilePlaying(benchmark::State& state) {
    const auto cats = sixCats();
    Engine engine;
    engine.tick(cats, 0.1, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.tick(cats, 0, false));
    }
}

// Pairing the cats and building the script: the costliest tick.
template <class Engine>
void startingTick(benchmark::State& state) {
    const auto cats = sixCats();
    const Engine fresh;
    for (auto _ : state) {
        Engine engine = fresh;
        benchmark::DoNotOptimize(engine.tick(cats, 1.0 / 60, false));
        benchmark::DoNotOptimize(engine);
    }
}

}  // namespace

BENCHMARK(tickWhilePlaying<GreatYawnEngine>)->Name("GreatYawnEngine/playingTick");
BENCHMARK(startingTick<GreatYawnEngine>)->Name("GreatYawnEngine/startingTick");
BENCHMARK(tickWhilePlaying<HissBattleEngine>)->Name("HissBattleEngine/playingTick");
BENCHMARK(startingTick<HissBattleEngine>)->Name("HissBattleEngine/startingTick");
BENCHMARK(tickWhilePlaying<RoyalRivalryEngine>)->Name("RoyalRivalryEngine/playingTick");
BENCHMARK(startingTick<RoyalRivalryEngine>)->Name("RoyalRivalryEngine/startingTick");
BENCHMARK(tickWhilePlaying<SilentAgreementEngine>)->Name("SilentAgreementEngine/playingTick");
BENCHMARK(startingTick<SilentAgreementEngine>)->Name("SilentAgreementEngine/startingTick");

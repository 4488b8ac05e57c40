// The Monkeys' tree book is rebuilt and refreshed once per world pass: with 4 Monkeys and 4 Banana Trees
// one pass (new snapshots, then the refresh) must stay under 5 µs. The steady pass keeps the pairs of the
// pass before; the first pass hands every tree out afresh.

#include "Characters/BananaTree/MonkeyBananaTreeInteraction.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace glimmets;

namespace {

struct Desktop {
    std::vector<MonkeyBananaParticipant> monkeys;
    std::vector<BananaTreeParticipant> trees;
};

// Two screens, two Monkeys and two trees on each, scattered so that distances differ.
Desktop fourAndFour() {
    Desktop desktop;
    for (std::uint64_t i = 0; i < 4; ++i) {
        const char* screen = i % 2 ? "0,0,1280,800" : "1280,0,1920,1080";
        desktop.monkeys.push_back({10 + i, {100.0 + 230 * static_cast<double>(i), 40}, screen, true, true});
        desktop.trees.push_back({20 + i, {900.0 - 170 * static_cast<double>(i), 40}, screen, true, true});
    }
    return desktop;
}

void BM_MonkeyBananaReservationPassSteady(benchmark::State& state) {
    const Desktop desktop = fourAndFour();
    MonkeyBananaTreeInteraction book;
    book.replaceParticipants(desktop.monkeys, desktop.trees);
    book.refreshReservations();
    for (auto _ : state) {
        book.replaceParticipants(desktop.monkeys, desktop.trees);
        benchmark::DoNotOptimize(book.refreshReservations());
    }
    if (book.reservations().size() != 4) state.SkipWithError("not every Monkey holds a tree");
}
BENCHMARK(BM_MonkeyBananaReservationPassSteady);

void BM_MonkeyBananaReservationPassFirst(benchmark::State& state) {
    const Desktop desktop = fourAndFour();
    MonkeyBananaTreeInteraction book;
    for (auto _ : state) {
        book.reset();
        book.replaceParticipants(desktop.monkeys, desktop.trees);
        benchmark::DoNotOptimize(book.refreshReservations());
    }
    if (book.reservations().size() != 4) state.SkipWithError("not every Monkey holds a tree");
}
BENCHMARK(BM_MonkeyBananaReservationPassFirst);

}  // namespace

// One window-sampling step: snapshot of the window list, diff against the previous sample, and
// classification. The sampling thread runs this several times a second, so it must stay far below
// a millisecond at a few hundred windows.

#include "Sensing/ExternalWindowDiffer.h"
#include "Sensing/ExternalWindowGeometry.h"
#include "Sensing/ExternalWindowSurface.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

using namespace glimmets;

namespace {

const std::unordered_set<std::string> selfOwnerNames{"DesktopGlimmets", "Desktop Glimmets", "Glimmets Helper"};

// A desktop of `count` windows with a mix of applications, layers and displays, and the same desktop
// one sample later with about a tenth of the windows moved or resized and two raised to the front.
struct WindowListPair {
    std::vector<ExternalWindowCandidate> previous;
    std::vector<ExternalWindowCandidate> next;
};

WindowListPair makeWindowLists(int count) {
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> coordinate(0, 2400);
    std::uniform_real_distribution<double> size(40, 1200);
    const char* owners[] = {"Editor", "Browser", "Terminal", "Mail", "DesktopGlimmets", "Window Server"};

    WindowListPair lists;
    for (int i = 0; i < count; ++i) {
        ExternalWindowCandidate c{
            ExternalWindowID{static_cast<std::uint32_t>(1000 + i * 7)},
            DesktopRect{coordinate(random), coordinate(random), size(random), size(random)},
            ExternalDisplayID{static_cast<std::uint64_t>(1 + i % 2)},
            i % 11 == 0 ? 25 : 0,
            std::string(owners[i % 6]),
            1000 + i % 40,
            i,
            i % 13 != 0,
        };
        lists.previous.push_back(c);
        if (i % 10 == 3) c.bounds.x += 12;
        if (i % 10 == 7) c.bounds.width += 30;
        if (i == 20 || i == 40) c.listIndex = -1;
        lists.next.push_back(c);
    }
    // The platform delivers its list in any order.
    std::shuffle(lists.next.begin(), lists.next.end(), random);
    return lists;
}

void BM_SnapshotDiffClassify(benchmark::State& state) {
    const auto lists = makeWindowLists(static_cast<int>(state.range(0)));
    const auto session = ExternalWindowObservationSessionID::begin();
    const auto previous = ExternalWindowSurface::makeSnapshot(lists.previous, session, 1, 0, selfOwnerNames);
    std::uint64_t sequence = 2;
    for (auto _ : state) {
        const auto next = ExternalWindowSurface::makeSnapshot(lists.next, session, sequence++, 0.25, selfOwnerNames);
        const auto report =
            ExternalWindowGeometry::classify(ExternalWindowDiffer::diff(previous.snapshot, next.snapshot));
        benchmark::DoNotOptimize(report);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_SnapshotDiffClassify)->Arg(50)->Arg(300)->Unit(benchmark::kMicrosecond);

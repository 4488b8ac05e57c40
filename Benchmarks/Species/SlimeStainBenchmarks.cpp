// The Slime's twelve stains synced again while nothing changed (its frame after a tick that moved it
// without a splat). Goal: under 10 µs, without repainting or sending anything to the window system.
// Runs offscreen (QT_QPA_PLATFORM=offscreen unless set).

#include "Characters/Slime/SlimeStains.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace glimmets;

namespace {

int lookups = 0;

PixelArtImageRef countingLookup(const std::string&) {
    ++lookups;
    return nullptr;
}

void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void BM_SlimeUnchangedSyncOfTwelveStains(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    GlimmetPanel parent(DesktopSize{104, 80});
    parent.setFrame({500, 40, 104, 80});
    parent.orderFront();
    std::vector<SlimeStain> stains;
    for (int id = 0; id < 12; ++id) stains.push_back({id, {40.0 + 90 * id, 300.0 + 20 * (id % 3), 56, 36}});
    SlimeStains panels(countingLookup);
    panels.sync(stains, 1, &parent);
    settle();
    GlimmetPanelWindowSystem& system = GlimmetPanelWindowSystem::shared();
    const int lookupsBefore = lookups;
    const auto moves = system.sentMoveCount();
    const auto restacks = system.sentRestackCount();
    benchmarks::runCountingAllocations(state, [&] { panels.sync(stains, 1, &parent); });
    settle();
    if (lookups != lookupsBefore || system.sentMoveCount() != moves || system.sentRestackCount() != restacks) {
        state.SkipWithError("an unchanged sync repainted or sent something");
    }
    panels.dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SlimeUnchangedSyncOfTwelveStains);

}  // namespace

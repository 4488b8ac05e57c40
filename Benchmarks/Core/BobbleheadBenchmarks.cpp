// The bobblehead per-frame work: every live toy steps its head spring at 60 Hz, every pointer move over
// a toy hit-tests it, and every shown toy that reacts to typing is tracked again by the typing hub. None
// may allocate; the "allocs/iter" counter shows it.

#include "Characters/Bobbleheads/BobbleheadHitTesting.h"
#include "Characters/Bobbleheads/BobbleheadLayerLayout.h"
#include "Characters/Bobbleheads/BobbleheadRig.h"
#include "Characters/Bobbleheads/BobbleheadSavedSeatCatalog.h"
#include "Characters/Bobbleheads/BobbleheadTypingActivityHub.h"
#include "Characters/Bobbleheads/HulaLaniIdentity.h"
#include "Characters/Bobbleheads/VodizadaBobbleheadGeometry.h"
#include "Characters/Bobbleheads/VodizadaBobbleheadModel.h"
#include "Keyboard/FakeKeyboardInputObserver.h"
#include "AllocationCounting.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

using namespace glimmets;

namespace {

BobbleheadTuning catalogueTuning() {
    return BobbleheadTuning{215, 3.6, 245, 3.8, 32.9028, 16.938768, std::nullopt, 0.6108652381980153,
                            480, 520, 640, 720, 5.2,     22,        0.18,         0.35,
                            4,   0.01, 0.15, 0.25, 0.05};
}

template <class Body>
void countAllocations(benchmark::State& state, Body body) {
    const std::size_t before = allocationCount.load();
    for (auto _ : state) body();
    const std::size_t allocations = allocationCount.load() - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// An awake, swinging head (the rest test can never hold, so it never sleeps). Goal: under 50 ns.
void BM_BobbleheadRigStepAwake(benchmark::State& state) {
    BobbleheadTuning tuning = catalogueTuning();
    tuning.sleepPositionEpsilon = -1;
    BobbleheadRig rig(tuning);
    rig.tap({300, 120}, 3);
    int frame = 0;
    countAllocations(state, [&] {
        if (++frame % 120 == 0) rig.tap({300, 120}, 3);
        benchmark::DoNotOptimize(rig.step(1.0 / 60));
    });
}
BENCHMARK(BM_BobbleheadRigStepAwake);

void BM_BobbleheadRigStepAsleep(benchmark::State& state) {
    BobbleheadRig rig(catalogueTuning());
    countAllocations(state, [&] { benchmark::DoNotOptimize(rig.step(1.0 / 60)); });
}
BENCHMARK(BM_BobbleheadRigStepAsleep);

// The costliest path: a swung head and a swung skirt are both tested, and the point misses all three.
// Goal: under 200 ns.
void BM_BobbleheadHitTestingMiss(benchmark::State& state) {
    const auto& geometry = VodizadaBobbleheadGeometry::definition();
    const DesktopRect bounds{0, 0, 236, 228};
    const BobbleheadPose pose{DesktopPoint{12, -4}, 0.3, false, BobbleheadInteractionState::free};
    const std::optional<BobbleheadNormalizedRect> skirt = HulaLaniIdentity::skirtHitRegion;
    const std::optional<DesktopPoint> pivot = HulaLaniIdentity::skirtPivot(bounds);
    countAllocations(state, [&] {
        benchmark::DoNotOptimize(
            BobbleheadHitTesting::target(DesktopPoint{5, 220}, bounds, geometry, pose, skirt, pivot, pose));
    });
}
BENCHMARK(BM_BobbleheadHitTestingMiss);

void BM_BobbleheadHitTestingHead(benchmark::State& state) {
    const auto& geometry = VodizadaBobbleheadGeometry::definition();
    const DesktopRect bounds{0, 0, 236, 228};
    const BobbleheadPose pose{DesktopPoint{12, -4}, 0.3, false, BobbleheadInteractionState::free};
    const auto rest = BobbleheadPose::resting();
    countAllocations(state, [&] {
        benchmark::DoNotOptimize(BobbleheadHitTesting::target(DesktopPoint{130, 130}, bounds, geometry, pose,
                                                              std::nullopt, std::nullopt, rest));
    });
}
BENCHMARK(BM_BobbleheadHitTestingHead);

// What a renderer does per frame for the layout.
void BM_BobbleheadSeatedLayout(benchmark::State& state) {
    const auto& geometry = VodizadaBobbleheadGeometry::definition();
    const DesktopRect bounds{0, 0, 236, 228};
    const DesktopRect content = VodizadaBobbleheadGeometry::contentRect(bounds);
    const BobbleheadPose pose{DesktopPoint{12, -4}, 0.3, false, BobbleheadInteractionState::free};
    const BobbleheadSeat seat = *BobbleheadSavedSeatCatalog::seat("ame-bobblehead");
    countAllocations(state, [&] {
        const auto layout = BobbleheadLayerLayout::make(bounds, geometry, pose)
                                .seated(seat, DesktopSize{content.width, content.height});
        benchmark::DoNotOptimize(layout.seatedHeadRect(content, seat));
    });
}
BENCHMARK(BM_BobbleheadSeatedLayout);

// The host's per-frame registration of a toy that is already tracked, with the observation running.
// Goal: under 100 ns, nothing allocated.
void BM_BobbleheadTypingHubTrackAlreadyTracked(benchmark::State& state) {
    double now = 0;
    BobbleheadTypingActivityHub hub([] { return std::make_shared<FakeKeyboardInputObserver>(); },
                                    [&now] { return now; }, 1);
    VodizadaBobbleheadModel model(BobbleheadDefinition::vodizada());
    model.setReactToTypingEnabled(true);
    hub.track(model);
    if (!hub.isObserving()) state.SkipWithError("the hub did not start observing");
    countAllocations(state, [&] { hub.track(model); });
}
BENCHMARK(BM_BobbleheadTypingHubTrackAlreadyTracked);

void BM_BobbleheadSavedSeatLookup(benchmark::State& state) {
    countAllocations(state, [&] { benchmark::DoNotOptimize(BobbleheadSavedSeatCatalog::seat("zuvudo-bobblehead")); });
}
BENCHMARK(BM_BobbleheadSavedSeatLookup);

}  // namespace

// Forty bobbleheads on the desktop, one of each species: every frame the host pushes each toy's
// settings, the view samples the pointer, the button and the panel, the model steps and the view syncs.
// Goal: all forty under 40 µs a frame, without allocating ("allocs/iter"). Runs offscreen.

#include "Characters/Bobbleheads/VodizadaBobbleheadModel.h"
#include "Characters/VodizadaBobblehead/VodizadaBobbleheadSettingsCompanion.h"
#include "Characters/VodizadaBobblehead/VodizadaBobbleheadView.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Windowing/GlimmetHostEnvironment.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Windowing/MacDockGeometryProbe.h"
#include "BenchmarkApplication.h"
#include "AllocationCounting.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

using namespace glimmets;

namespace {

QApplication& application() { return benchmarks::benchmarkApplication(); }

// The forty toys, hosted over an in-memory preferences suite, on a clock and pointer the run sets.
struct Desk {
    InMemoryPreferencesSuite defaults;
    QtGlimmetScreenSource screens;
    double now = 100;
    DesktopPoint pointer{2000, 300};
    std::optional<bool> button = false;
    MacDockGeometryProbe probe{screens, [this] { return now; }};
    GlimmetDisplayClock clock{GlimmetDisplayClock::Environment{[this] { return now; }, [] { return false; }}};
    GlimmetNotificationCenter notifications;
    GlimmetHostEnvironment environment{defaults, screens, probe, clock, notifications};
    struct Toy {
        std::shared_ptr<GlimmetWindowController> host;
        VodizadaBobbleheadModel* model;
        VodizadaBobbleheadView* view;
        VodizadaBobbleheadSettingsCompanion* settings;
    };
    std::vector<Toy> toys;

    Desk() {
        for (const BobbleheadDefinition& definition : BobbleheadDefinition::allDesktop()) {
            auto model = std::make_unique<VodizadaBobbleheadModel>(definition, VodizadaBobbleheadTuning::catalogue(),
                                                                   VodizadaBobbleheadModel::defaultGeometry(),
                                                                   [this] { return now; });
            auto view = std::make_unique<VodizadaBobbleheadView>(VodizadaBobbleheadView::Desktop{
                [this] { return pointer; }, [this] { return button; }, [this] { return now; }, [] { return 400; }});
            Toy toy{nullptr, model.get(), view.get(), nullptr};
            toy.host = GlimmetWindowController::make(std::move(model), std::move(view), definition.speciesID, 0,
                                                     environment);
            auto settings = std::make_unique<VodizadaBobbleheadSettingsCompanion>(definition.speciesID,
                                                                                  [] { return false; });
            toy.settings = settings.get();
            toy.host->addCompanion(std::move(settings));
            toys.push_back(std::move(toy));
        }
    }

    // One display frame of every toy, as the host runs it.
    void frame() {
        now += 1.0 / 60;
        for (Toy& toy : toys) {
            toy.settings->pushSettings(*toy.host);
            toy.view->advanceAnimation(1.0 / 60);
            toy.model->step(1.0 / 60);
            toy.view->applyBehavior(*toy.model);
        }
    }
};

template <class Body>
void countAllocations(benchmark::State& state, Body body) {
    const std::size_t before = allocationCount.load();
    for (auto _ : state) body();
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocationCount.load() - before),
                                                       benchmark::Counter::kAvgIterations);
}

// Toys at rest, "Track mouse" on with the pointer far to one side (the latch holds).
void BM_FortyBobbleheadsAtRest(benchmark::State& state) {
    application();
    Desk desk;
    for (int i = 0; i < 120; ++i) desk.frame();  // settled, schedules made
    countAllocations(state, [&] { desk.frame(); });
}
BENCHMARK(BM_FortyBobbleheadsAtRest)->Unit(benchmark::kMicrosecond);

// Every head swinging, the pointer crossing from side to side each frame so every toy is nudged.
void BM_FortyBobbleheadsSwinging(benchmark::State& state) {
    application();
    Desk desk;
    for (auto& toy : desk.toys) toy.model->seedBobblePose({20, 10}, 0.4);
    bool right = true;
    countAllocations(state, [&] {
        desk.pointer = {right ? 5000.0 : -5000.0, 300};
        right = !right;
        desk.frame();
        for (auto& toy : desk.toys) {
            if (!toy.model->isBobbleAwake()) toy.model->seedBobblePose({20, 10}, 0.4);
        }
    });
}
BENCHMARK(BM_FortyBobbleheadsSwinging)->Unit(benchmark::kMicrosecond);

}  // namespace

// Raridoz Ova rides: a world pass without a ride (the pass's participants kept, nothing to reconcile,
// every kart ticked) runs every display frame and must not allocate; the "allocs/iter" counter shows it
// and a pass that allocates is reported as an error. Boarding (the cockpit test over every kart) runs
// once per release of Vuzi.

#include "Characters/RezorErarovud/RaridozOvaInteractionCoordinator.h"
#include "Characters/RezorErarovud/RaridozOvaModel.h"
#include "Characters/RezorErarovud/VuziModel.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "AllocationCounting.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

using namespace glimmets;

namespace {

// A participant with no window or content view that reports itself visible, undragged, unheld and
// simulated every frame at 1/60 s with zero velocity; only its frame ever changes, through
// setPanelOrigin or by direct writes to the public field.
class RideCreature final : public GlimmetInteractionParticipant {
public:
    RideCreature(std::unique_ptr<GlimmetBehavior> model, DesktopRect frame, std::string storeId)
        : frame(frame), model_(std::move(model)), storeId_(std::move(storeId)) {}
    const std::string& positionStoreId() const override { return storeId_; }
    GlimmetBehavior& behavior() const override { return *model_; }
    GlimmetContentView* glimmetContentView() const override { return nullptr; }
    DesktopRect panelFrame() const override { return frame; }
    bool isPanelVisible() const override { return true; }
    std::uint64_t windowNumber() const override { return 0; }
    bool isUserDragging() const override { return false; }
    bool isHeldByAnotherCreature() const override { return false; }
    bool isPhotoPaused() const override { return false; }
    bool isInteractionPresentationSuppressed() const override { return false; }
    bool isCarriedByAnotherCreature() const override { return false; }
    bool didSimulateThisFrame() const override { return true; }
    double lastSimulationStepDelta() const override { return 1.0 / 60; }
    DesktopPoint lastSimulationVelocity() const override { return {}; }
    void syncViewFromBehavior() override {}
    void nudgeFrame(DesktopPoint) override {}
    // Moves only the origin and keeps the width and height, so the coordinator can reposition a
    // creature without resizing it.
    void setPanelOrigin(DesktopPoint origin) override { frame.x = origin.x, frame.y = origin.y; }

    // Public so BM_BoardAndSplit can put a Vuzi over a kart before each boarding attempt.
    DesktopRect frame;

private:
    std::unique_ptr<GlimmetBehavior> model_;
    std::string storeId_;
};

// Every panel call does nothing, so the timings hold only the coordinator's own work.
class NoPanels final : public RaridozOvaInteractionCoordinator::Panels {
public:
    void suppressInteractionPresentation(GlimmetInteractionParticipant&) override {}
    void restoreInteractionPresentation(GlimmetInteractionParticipant&) override {}
    void applyFrame(GlimmetInteractionParticipant&, DesktopPoint, DesktopSize) override {}
};

// Half karts, half Vuzis, side by side along the floor.
struct Desk {
    std::vector<std::unique_ptr<RideCreature>> creatures;
    std::vector<GlimmetInteractionParticipant*> participants;

    // Even indices are karts and odd ones Vuzis, 156 wide at 160 apart, so neighbours never
    // overlap: with 8 creatures, four karts sit at x 0, 320, 640 and 960 and the last Vuzi sits at
    // x 1120.
    explicit Desk(int count) {
        for (int i = 0; i < count; ++i) {
            const DesktopRect frame{i * 160.0, 0, 156, 96};
            if (i % 2 == 0) {
                creatures.push_back(std::make_unique<RideCreature>(std::make_unique<RaridozOvaModel>(), frame, "raridoz-ova"));
            } else {
                creatures.push_back(std::make_unique<RideCreature>(
                    std::make_unique<VuziModel>(VuziTuning::catalogue(), 1.0, nullptr, [] { return 0.5; }), frame, "vuzi"));
            }
            // Non-owning pointers into `creatures`; each unique_ptr keeps its creature's address
            // fixed while the vectors grow.
            participants.push_back(creatures.back().get());
        }
    }
};

void BM_WorldPassWithoutARide(benchmark::State& state) {
    Desk desk(static_cast<int>(state.range(0)));
    RaridozOvaInteractionCoordinator rides(std::make_shared<NoPanels>());
    rides.beginWorldInteractionPass(desk.participants);  // the kept list reaches its size once
    // Taken after the warm pass, so the count covers only the timed loop.
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        rides.beginWorldInteractionPass(desk.participants);
        for (auto* source : desk.participants) {
            // Only participants the coordinator claims in this pass are ticked.
            if (rides.handles(*source)) {
                benchmark::DoNotOptimize(rides.tick(GlimmetInteractionContext{*source, desk.participants}, 1.0 / 60));
            }
        }
    }
    // The total over every iteration; kAvgIterations divides it by the iteration count for the
    // per-iteration figure, while any allocation at all fails the run.
    const std::size_t allocations = allocationCount.load() - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) state.SkipWithError("allocated");
}
BENCHMARK(BM_WorldPassWithoutARide)->Arg(8)->Arg(64)->Arg(512);

void BM_BoardAndSplit(benchmark::State& state) {
    Desk desk(static_cast<int>(state.range(0)));
    RaridozOvaInteractionCoordinator rides(std::make_shared<NoPanels>());
    // Desk's alternation makes index 1 a Vuzi and index 0 a kart, so this needs an argument of at
    // least 2.
    auto& vuzi = *desk.creatures[1];
    auto& kart = *desk.creatures[0];
    for (auto _ : state) {
        // Put back every iteration, 30 px right of the kart's left edge at y 20, so each attempt
        // starts from the same spot whatever the last board and split did to the frame.
        vuzi.frame = {kart.frame.x + 30, 20, 104, 80};
        // A failed boarding marks the run as an error, but the loop keeps going.
        if (!rides.tryBoardOnUserRelease(vuzi, desk.participants)) state.SkipWithError("did not board");
        // Splitting ends the ride, so the next iteration can board again.
        rides.trySplitCarrying(kart);
    }
}
// 8, 64 and 512 creatures show how the cockpit test over every kart grows with the desktop.
BENCHMARK(BM_BoardAndSplit)->Arg(8)->Arg(64)->Arg(512);

}  // namespace

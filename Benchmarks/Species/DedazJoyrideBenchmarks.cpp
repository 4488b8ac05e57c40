// Dedaz's rides: a world pass without a ride (the pass's participants kept, nothing to reconcile, every
// truck ticked) runs every display frame and must not allocate; the "allocs/iter" counter shows it and a
// pass that allocates is reported as an error. Boarding (the bed test over every truck, one pass over
// the participants) runs once per release of Viraze.

#include "Characters/RezorErarovud/DedazJoyrideInteractionCoordinator.h"
#include "Characters/RezorErarovud/DedazModel.h"
#include "Characters/RezorErarovud/VirazeModel.h"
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

class JoyrideCreature final : public GlimmetInteractionParticipant {
public:
    JoyrideCreature(std::unique_ptr<GlimmetBehavior> model, DesktopRect frame, std::string storeId)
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
    // Only the origin moves; the width and height keep their values from construction.
    void setPanelOrigin(DesktopPoint origin) override { frame.x = origin.x, frame.y = origin.y; }

    DesktopRect frame;

private:
    std::unique_ptr<GlimmetBehavior> model_;
    std::string storeId_;
};

// Panels that show nothing: visibleFrame has no answer, the pixel scale is 1 and automatic
// joyrides are always enabled, so the coordinator runs without any window behind it.
class NoPanels final : public DedazJoyrideInteractionCoordinator::Panels {
public:
    void suppressInteractionPresentation(GlimmetInteractionParticipant&) override {}
    void restoreInteractionPresentation(GlimmetInteractionParticipant&) override {}
    void applyFrame(GlimmetInteractionParticipant&, DesktopPoint, DesktopSize) override {}
    std::optional<DesktopRect> visibleFrame(const GlimmetInteractionParticipant&) override { return std::nullopt; }
    void putAway(GlimmetInteractionParticipant&) override {}
    double pixelScale(const GlimmetInteractionParticipant&) override { return 1; }
    bool automaticJoyridesEnabled(const GlimmetInteractionParticipant&) override { return true; }
};

// Half trucks, half Virazes, side by side along the floor.
struct Desk {
    std::vector<std::unique_ptr<JoyrideCreature>> creatures;
    std::vector<GlimmetInteractionParticipant*> participants;

    // Even indices get a DedazModel and odd ones a VirazeModel, each in a 196 x 96 frame placed
    // 200 apart along y = 0. A count of 8 gives four of each, with truck 0 at x 0 and Viraze 1 at
    // x 200. The participant pointers stay valid as the vector grows because each creature lives
    // in its own heap allocation.
    explicit Desk(int count) {
        for (int i = 0; i < count; ++i) {
            const DesktopRect frame{i * 200.0, 0, 196, 96};
            if (i % 2 == 0) {
                creatures.push_back(std::make_unique<JoyrideCreature>(std::make_unique<DedazModel>(DedazTuning::catalogue()),
                                                               frame, "dedaz"));
            } else {
                creatures.push_back(std::make_unique<JoyrideCreature>(
                    std::make_unique<VirazeModel>(VirazeTuning::catalogue(), 1.0, [] { return 0.5; }), frame, "viraze"));
            }
            participants.push_back(creatures.back().get());
        }
    }
};

void BM_WorldPassWithoutARide(benchmark::State& state) {
    Desk desk(static_cast<int>(state.range(0)));
    DedazJoyrideInteractionCoordinator rides(std::make_shared<NoPanels>(), [] { return 1.0; });
    rides.beginWorldInteractionPass(desk.participants);  // the kept list reaches its size once
    // Counting starts after the warm-up pass. The total is averaged per iteration by
    // kAvgIterations, and any nonzero total marks the run as an error.
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        rides.beginWorldInteractionPass(desk.participants);
        // Each participant gets a fresh context on the stack and is ticked only if the coordinator
        // handles it.
        for (auto* source : desk.participants) {
            if (rides.handles(*source)) {
                benchmark::DoNotOptimize(rides.tick(GlimmetInteractionContext{*source, desk.participants}, 1.0 / 60));
            }
        }
    }
    const std::size_t allocations = allocationCount.load() - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) state.SkipWithError("allocated");
}
// The three desk sizes show how the idle pass scales with the number of participants.
BENCHMARK(BM_WorldPassWithoutARide)->Arg(8)->Arg(64)->Arg(512);

void BM_BoardAndSplit(benchmark::State& state) {
    Desk desk(static_cast<int>(state.range(0)));
    DedazJoyrideInteractionCoordinator rides(std::make_shared<NoPanels>(), [] { return 1.0; });
    // creatures[1] is the first Viraze and creatures[0] the first truck, so the desk needs at
    // least two creatures; every registered size meets that.
    auto& viraze = *desk.creatures[1];
    auto& truck = *desk.creatures[0];
    for (auto _ : state) {
        // Each iteration puts Viraze 48 units into the truck's frame at height 10. With truck 0 at
        // x 0, Viraze lands at x 48. It then boards on release and asks the truck to split, so the
        // timed work is one board attempt and one split.
        viraze.frame = {truck.frame.x + 48, 10, 104, 80};
        if (!rides.tryBoardOnUserRelease(viraze, desk.participants)) state.SkipWithError("did not board");
        rides.trySplitCarrying(truck);
    }
}
BENCHMARK(BM_BoardAndSplit)->Arg(8)->Arg(64)->Arg(512);

}  // namespace

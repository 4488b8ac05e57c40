// The roster's share of a frame: building the world frame context (participant order and the
// pointer frame) and running the interaction pass over a coordinator that handles every creature.
// Stand-in creatures without windows; half of them feel the pointer.

#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"

#include "../Tests/DesktopGlimmets/Runtime/Interaction/InteractionTestSupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

struct World {
    double now = 0;
    int pointerReads = 0;
    GlimmetWorldObservationHub hub;
    // The pointer drifts right as time advances: at now = 1/60 it sits at (400.0167, 300). Each
    // call adds one to pointerReads.
    GlimmetRoster roster{{{[this] {
                               ++pointerReads;
                               return DesktopPoint{400 + now, 300};
                           },
                           [this] { return now; }, [] { return std::uint64_t{1}; }},
                          [this] { return now; }},
                         hub};
    std::vector<std::shared_ptr<FakeParticipant>> creatures;

    explicit World(int count) {
        // The recording coordinator keeps every tick; BM_WorldFrame replaces it in the same slot.
        roster.setCoordinator(GlimmetInteractionCoordinatorSlot::microScene,
                              std::make_shared<RecordingCoordinator>("scene"));
        for (int i = 0; i < count; ++i) {
            // Species names cycle through seven values. Frames step 37 px in x and cycle through
            // five rows 20 px apart; for example, i = 6 gives "species-6" at (222, 20) with a size
            // of 104 × 80.
            auto c = std::make_shared<FakeParticipant>("species-" + std::to_string(i % 7),
                                                       DesktopRect{i * 37.0, (i % 5) * 20.0, 104, 80});
            // Only even indices feel the pointer, so 8 creatures give 4 with pointer interest.
            c->model().pointerInterest = i % 2 == 0;
            // Each creature gets its index as its window, so every window value is distinct.
            c->window = static_cast<std::uint64_t>(i);
            roster.registerParticipant(c);
            creatures.push_back(std::move(c));
        }
    }
};

// The recording coordinator keeps every tick; the frame benchmark swaps it for one that does nothing.
class QuietCoordinator final : public GlimmetInteractionCoordinator {
public:
    // Claims every participant but does no work in any callback, so the measured time is the
    // roster's own share.
    bool handles(const GlimmetInteractionParticipant&) override { return true; }
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const>) override {}
    bool tick(const GlimmetInteractionContext&, double) override { return false; }
    void participantRemoved(const GlimmetInteractionParticipant&) override {}
    void participantBeganDirectManipulation(GlimmetInteractionParticipant&) override {}
    void dismiss() override {}
};

// Each iteration advances the clock by one 60th of a second, clears the roster's frame caches,
// builds the frame context and runs the interaction pass. It runs at 8, 32 and 128 creatures.
void BM_WorldFrame(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    world.roster.setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, std::make_shared<QuietCoordinator>());
    for (auto _ : state) {
        world.now += 1.0 / 60;
        world.roster.clearFrameCaches();
        const auto context = world.roster.worldFrameContext(1.0 / 60);
        world.roster.runWorldInteractionPass(context);
        benchmark::DoNotOptimize(context.pointerMicroPhysics);
    }
    // Total pointer reads divided by iterations; for example, 600 reads over 600 frames reports
    // 1.0.
    state.counters["pointer_reads_per_frame"] =
        benchmark::Counter(static_cast<double>(world.pointerReads) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WorldFrame)->Arg(8)->Arg(32)->Arg(128);

// One coordinator's partner search for one creature.
void BM_NearestParticipant(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    const auto participants = world.roster.interactionParticipants();
    std::vector<GlimmetInteractionParticipant*> pass;
    for (const auto& p : participants) pass.push_back(p.get());
    // The context is centred on the first registered participant, with every participant in the
    // pass.
    const GlimmetInteractionContext context{*pass.front(), pass};
    for (auto _ : state) {
        // The filter keeps only participants whose window number is divisible by 3.
        benchmark::DoNotOptimize(context.nearestParticipant(300, [](const auto& p) { return p.windowNumber() % 3 == 0; }));
    }
}
BENCHMARK(BM_NearestParticipant)->Arg(8)->Arg(128);

}  // namespace

// The micro-scene coordinator in the world pass with no scene running, as it always is in the
// application: the pass begun over a desktop of 1, 10 or 20 creatures, each asked whether it is handled,
// and a drag notice about one of them. Goal: under 50 ns a pass of a ten-creature desktop without
// allocating ("allocs/iter" shows it).

#include "Hosting/GlimmetBehavior.h"
#include "Interactions/MicroScenes/MicroSceneCoordinator.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"
#include "../../Tests/DesktopGlimmets/Characters/Abuela/SandalThrowCreature.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Windowing/GlimmetScreens.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace glimmets;

namespace {

// A creature that stands still.
class StandingModel final : public GlimmetBehavior {
public:
    bool isAirborne() const override { return false; }
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override { return false; }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override { return {false, true, 1}; }
    void grab() override {}
    void release(DesktopPoint) override {}
    DesktopPoint step(double) override { return {}; }
    void hitHorizontalBoundary() override {}
    void hitCeiling() override {}
    void land() override {}
};

class OneScreen final : public GlimmetScreenSource {
public:
    const std::vector<GlimmetScreen>& screens() const override { return screens_; }
    std::optional<GlimmetScreen> mainScreen() const override { return screens_.front(); }
    DesktopPoint mouseLocation() const override { return {}; }

private:
    std::vector<GlimmetScreen> screens_{GlimmetScreen{{0, 0, 1440, 900}, {0, 0, 1440, 900}}};
};

void BM_MicroSceneIdleWorldPass(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    OneScreen screens;
    GlimmetDisplayClock clock;
    const auto scenes = MicroSceneCoordinator::make({&screens, [] { return false; }, &clock});
    std::vector<std::unique_ptr<sandaltest::Creature>> owned;
    std::vector<GlimmetInteractionParticipant*> participants;
    for (int i = 0; i < state.range(0); ++i) {
        owned.push_back(std::make_unique<sandaltest::Creature>("stick-black", std::make_unique<StandingModel>(),
                                                               DesktopRect{40.0 * i, 0, 104, 80}));
        participants.push_back(owned.back().get());
    }
    GlimmetInteractionCoordinator& coordinator = *scenes;
    benchmarks::runCountingAllocations(state, [&] {
        coordinator.beginWorldInteractionPass(participants);
        for (GlimmetInteractionParticipant* creature : participants) {
            benchmark::DoNotOptimize(coordinator.handles(*creature));
        }
        coordinator.participantBeganDirectManipulation(*participants.front());
    });
    if (scenes->session().phase() != MicroScenePhase::idle) state.SkipWithError("a scene started");
}
BENCHMARK(BM_MicroSceneIdleWorldPass)->Arg(1)->Arg(10)->Arg(20);

}  // namespace

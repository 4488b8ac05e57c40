// Ambient life on the frame path: a rare-life director frame that closes no decision window, the
// rare-life host's pass over a desktop of creatures that offer nothing, and a walking-speech cadence
// step that changes no line. They run every frame, so they must stay small and must not allocate;
// the "allocs/iter" counter shows it and a run that allocates is reported as an error.

#include "Characters/SillyTurtles/SillyTurtleWalkingWords.h"
#include "Runtime/World/RareLifeAmbientEventHost.h"
#include "World/GlimmetWalkingSpeechCadence.h"
#include "World/RareLifeAmbientEventDirector.h"

#include "../../Tests/DesktopGlimmets/Runtime/Interaction/InteractionTestSupport.h"
#include "../../Tests/Support/StubRareLifeBeatModels.h"
#include "AllocationCounting.h"
#include "FramePathAllocations.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

using namespace glimmets;

namespace {

// A live director with history, an active event and the frame's candidates on offer; the step is
// too small to close the 45 s window within any run.
void BM_RareLifeDirectorFrameWithoutDecision(benchmark::State& state) {
    RareLifeAmbientEventDirector director(GlimmetActivityMode::quiet, 0x0D10C10C);
    const RareLifeAmbientEventDirector::StartHandler start = [](const AmbientEventCandidate&) { return true; };
    director.admitReactiveOffer(RareLifeSyntheticCandidates::minorSolo("bench.running", "bench"), start);
    director.submitCandidates({RareLifeSyntheticCandidates::minorSolo("bench.a", "a"),
                               RareLifeSyntheticCandidates::minorSolo("bench.b", "b")});
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(director.advance(1e-9, start));
    }
    benchmarks::requireNoAllocations(state, before);
    if (director.decisionCount() != 0) state.SkipWithError("a window closed");
}
BENCHMARK(BM_RareLifeDirectorFrameWithoutDecision);

// One rare-life pass over 50 shown creatures: most play no beat, one in five plays a beat it cannot
// offer now. The step is too small to close the decision window.
void BM_RareLifeHostPassWithoutOffers(benchmark::State& state) {
    using namespace glimmets::testsupport;
    RareLifeAmbientEventHost host([] { return GlimmetActivityMode::normal; });
    GlimmetWorldFrameContext context;
    context.deltaTime = 1e-9;
    for (int i = 0; i < 50; ++i) {
        std::unique_ptr<StillBehavior> model;
        switch (i % 10) {
            case 3: model = std::make_unique<StubUFOThoughtModel<StillBehavior>>(); break;
            case 7: model = std::make_unique<StubReadingSequenceModel<StillBehavior>>(); break;
            default: model = std::make_unique<StillBehavior>(); break;
        }
        if (auto* beat = dynamic_cast<StubUFOThoughtModel<StillBehavior>*>(model.get())) beat->beat.offers = false;
        if (auto* beat = dynamic_cast<StubReadingSequenceModel<StillBehavior>*>(model.get())) beat->beat.offers = false;
        context.participants.push_back(std::make_shared<FakeParticipant>(
            "creature-" + std::to_string(i), DesktopRect{i * 20.0, 0, 104, 80}, std::move(model)));
    }
    host.runPass(context);  // warm
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        host.runPass(context);
        benchmark::DoNotOptimize(host.director().lastOutcome());
    }
    benchmarks::requireNoAllocations(state, before);
    if (host.director().lastSubmittedCandidateCount() != 0) state.SkipWithError("a creature offered");
    if (host.director().decisionCount() != 0) state.SkipWithError("a window closed");
}
BENCHMARK(BM_RareLifeHostPassWithoutOffers);

// Frames between two lines: the cadence only adds time. The step is too small to reach the first
// line within any run.
void BM_WalkingSpeechCadenceStepWithoutLineChange(benchmark::State& state) {
    GlimmetWalkingSpeechCadence cadence;
    cadence.setEnabled(true, true);
    const GlimmetWalkingSpeechCadence::LineAt lineAt = [](std::int64_t index) {
        return SillyTurtleWalkingWords::doveva().line(index);
    };
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        cadence.step(1e-9, lineAt);
        benchmark::DoNotOptimize(cadence);
    }
    benchmarks::requireNoAllocations(state, before);
    if (cadence.text()) state.SkipWithError("a line was shown");
}
BENCHMARK(BM_WalkingSpeechCadenceStepWithoutLineChange);

}  // namespace

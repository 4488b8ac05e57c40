// The Monkey's frame path: a step of an eating Monkey and of a flying one with the view applying the
// model (unchanged while it eats), and the eat clip's advance with the frame it then shows, each under 1 µs without allocating
// ("allocs/iter" shows it); and its "My Buhnana!" bubble re-synced in the same place, which must send
// nothing to the window system. Runs offscreen (QT_QPA_PLATFORM=offscreen unless set).

#include "Characters/Monkey/MonkeySpeechBubbleOverlay.h"
#include "Characters/Monkey/MonkeyView.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace glimmets {
namespace {

using benchmarks::runCountingAllocations;

MonkeyModel eatingMonkey() {
    MonkeyModel m({}, [] { return 1.0; }, [] { return 3.0; });
    m.beginSnackJourney(MonkeyPerchCorner::topRight);
    m.beginClimbing(MonkeyPerchCorner::topRight);
    m.beginPerching(MonkeyPerchCorner::topRight);
    m.beginEating(MonkeyPerchCorner::topRight);
    return m;
}

void BM_MonkeyEatingStepAndUnchangedApply(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    MonkeyModel model = eatingMonkey();
    MonkeyView view(std::make_unique<PlaceholderMonkeyRenderer>());
    view.applyBehavior(model);
    runCountingAllocations(state, [&] {
        benchmark::DoNotOptimize(model.step(1.0 / 60));
        view.applyBehavior(model);
    });
}
BENCHMARK(BM_MonkeyEatingStepAndUnchangedApply);

void BM_MonkeyFlightStep(benchmark::State& state) {
    MonkeyModel model = eatingMonkey();
    model.release({300, 400});
    double y = 0;
    runCountingAllocations(state, [&] {
        y += model.step(1.0 / 60).y;
        if (y < -100000) model.release({300, 400});
        benchmark::DoNotOptimize(y);
    });
}
BENCHMARK(BM_MonkeyFlightStep);

void BM_MonkeyEatClipAdvance(benchmark::State& state) {
    const MonkeyModel model = eatingMonkey();
    MonkeyAnimationPresenter presenter;
    presenter.apply(model.state(), model.huntPhase(), model.hasBanana(), model.eyesClosed());
    // The frame tables are made on first use, once per process.
    benchmark::DoNotOptimize(presenter.presentation());
    runCountingAllocations(state, [&] {
        benchmark::DoNotOptimize(presenter.advance(1.0 / 60));
        benchmark::DoNotOptimize(presenter.presentation());
    });
}
BENCHMARK(BM_MonkeyEatClipAdvance);

void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void BM_MonkeySpeechBubbleUnchangedResync(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    GlimmetPanel parent({104, 80});
    parent.setFrame({1328, 795, 104, 80});
    parent.orderFront();
    MonkeySpeechBubbleOverlay overlay([](const GlimmetPanel&) {
        return MonkeySpeechBubbleOverlay::Surroundings{{0, 0, 1440, 875}, MonkeyPerchCorner::topRight};
    });
    const std::string line(MonkeyReactionCopy::myBuhnana);
    overlay.show(line, parent.frame(), parent);
    settle();
    GlimmetPanelWindowSystem& system = GlimmetPanelWindowSystem::shared();
    const auto moves = system.sentMoveCount();
    const auto restacks = system.sentRestackCount();
    for (auto _ : state) overlay.show(line, parent.frame(), parent);
    settle();
    if (system.sentMoveCount() != moves || system.sentRestackCount() != restacks) {
        state.SkipWithError("an unchanged re-sync sent something to the window system");
    }
}
BENCHMARK(BM_MonkeySpeechBubbleUnchangedResync);

}  // namespace
}  // namespace glimmets

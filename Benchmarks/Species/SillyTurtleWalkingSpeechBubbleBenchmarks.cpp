// A turtle's walking-speech bubble re-synced with the same line above the same frame, as the host does
// after every frame while the turtle stands: it must measure no text, send nothing to the window system
// and repaint nothing. Runs offscreen (QT_QPA_PLATFORM=offscreen unless set).

#include "Characters/SillyTurtles/SillyTurtleWalkingSpeechBubbleOverlay.h"
#include "Characters/SillyTurtles/SillyTurtleWalkingSpeechBubbleView.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "BenchmarkApplication.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace glimmets {
namespace {

QApplication& application() { return benchmarks::benchmarkApplication(); }

// Lets the first showing's paint and window requests go out.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void BM_WalkingSpeechBubbleUnchangedResync(benchmark::State& state) {
    application();
    GlimmetPanel parent({104, 80});
    parent.setFrame({500, 40, 104, 80});
    parent.orderFront();
    SillyTurtleWalkingSpeechBubbleOverlay overlay([](const GlimmetPanel&) { return DesktopRect{0, 40, 1280, 736}; });
    const std::string line = "Alas, the curtain waits for no turtle.";
    overlay.show(line, parent.frame(), parent);
    settle();
    GlimmetPanelWindowSystem& system = GlimmetPanelWindowSystem::shared();
    const int layouts = SillyTurtleWalkingSpeechBubbleView::layoutCount();
    const int paints = SillyTurtleWalkingSpeechBubbleView::paintCount();
    const auto moves = system.sentMoveCount();
    const auto restacks = system.sentRestackCount();
    for (auto _ : state) overlay.show(line, parent.frame(), parent);
    settle();
    if (SillyTurtleWalkingSpeechBubbleView::layoutCount() != layouts || SillyTurtleWalkingSpeechBubbleView::paintCount() != paints ||
        system.sentMoveCount() != moves || system.sentRestackCount() != restacks) {
        state.SkipWithError("an unchanged re-sync measured, repainted or sent something");
    }
}
BENCHMARK(BM_WalkingSpeechBubbleUnchangedResync);

}  // namespace
}  // namespace glimmets

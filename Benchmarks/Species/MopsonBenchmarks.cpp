// Mopson's frame while nothing changes, with his dust bait and wet-floor sign out: the model hears his
// geometry and is applied to the view, the blink advances, and the two prop panels are synced again.
// Goal: under 5 µs a frame, without allocating, repainting or sending anything to the window system.
// Runs offscreen (QT_QPA_PLATFORM=offscreen unless set).

#include "Characters/Mopson/MopsonFloorProps.h"
#include "Characters/Mopson/MopsonModel.h"
#include "Characters/Mopson/MopsonView.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace glimmets;

namespace {

int paints = 0;

struct CountingRenderer final : MopsonRenderer {
    void draw(QPainter&, const MopsonPresentation&, const QRectF&) const override { ++paints; }
};

PixelArtImageRef countingLookup(const std::string&) {
    ++paints;
    return nullptr;
}

void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void BM_MopsonUnchangedFrameWithTwoProps(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    MopsonTuning tuning;
    tuning.idleDuration = 1e12;
    MopsonModel model(tuning, [] { return 0.99; });
    model.autonomousRareLifeOffersEnabled = false;
    // The panel owns the view.
    auto* shown = new MopsonView(std::make_unique<CountingRenderer>(),
                                 GlimmetAmbientBlink(MopsonView::blinkTuning, [] { return 1e12; }));
    MopsonView& view = *shown;
    GlimmetPanel parent(DesktopSize{104, 80});
    parent.setFrame({500, 40, 104, 80});
    parent.setContentView(shown);
    parent.orderFront();
    const DesktopRect body = parent.frame();
    const DesktopRect playfield{0, 40, 1280, 736};
    const std::vector<MopsonFloorProp> props{
        {.id = 1, .kind = MopsonFloorPropKind::dustBait, .frame = {640, 40, 28, 18}, .remainingLife = std::nullopt},
        {.id = 2, .kind = MopsonFloorPropKind::wetFloorSign, .frame = {470, 40, 22, 28}, .remainingLife = 3.0}};
    MopsonFloorProps panels(countingLookup);
    model.noteWorldGeometry(body, playfield);
    view.applyBehavior(model);
    panels.sync(props, 1, &parent);
    settle();
    GlimmetPanelWindowSystem& system = GlimmetPanelWindowSystem::shared();
    const int paintsBefore = paints;
    const auto moves = system.sentMoveCount();
    const auto restacks = system.sentRestackCount();
    benchmarks::runCountingAllocations(state, [&] {
        model.noteWorldGeometry(body, playfield);
        benchmark::DoNotOptimize(model.step(1.0 / 60));
        view.applyBehavior(model);
        benchmark::DoNotOptimize(view.advanceAnimation(1.0 / 60));
        panels.sync(props, 1, &parent);
    });
    settle();
    if (paints != paintsBefore || system.sentMoveCount() != moves || system.sentRestackCount() != restacks) {
        state.SkipWithError("an unchanged frame repainted or sent something");
    }
    panels.dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_MopsonUnchangedFrameWithTwoProps);

}  // namespace

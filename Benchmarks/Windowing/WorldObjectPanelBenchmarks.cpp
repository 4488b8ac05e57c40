// Prop panels: a world pass syncs every owner's props each frame, so a sync that changes nothing must
// cost next to nothing; and a stand-in drawing is what users see while no sprite ships. Runs offscreen
// (QT_QPA_PLATFORM=offscreen unless set), where the window system costs nothing; the X11 end-to-end
// test checks that such a sync sends no request at all.

#include "Runtime/WorldObjects/GlimmetWorldObjectHost.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "BenchmarkApplication.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace glimmets;

namespace {

PixelArtImageRef noSprite(const std::string&) { return nullptr; }

std::vector<GlimmetWorldObject> oneOfEveryKind(const std::string& owner) {
    std::vector<GlimmetWorldObject> objects;
    int id = 1;
    for (GlimmetWorldObjectKind kind : GlimmetWorldObjectKinds::allCases) {
        objects.emplace_back(id, owner, kind, GlimmetWorldObjectOrigin::user, DesktopRect{30.0 * id, 20, 40, 32},
                             DesktopVector{}, 60, 0);
        ++id;
    }
    return objects;
}

// 28 props of one owner, among as many of another owner's, synced again without a change.
void BM_UnchangedSyncOfTwentyEightProps(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    GlimmetPanel owner(DesktopSize{104, 80});
    owner.orderFront();
    GlimmetWorldObjectHost host(noSprite);
    std::vector<GlimmetWorldObject> objects = oneOfEveryKind("vav");
    for (const GlimmetWorldObject& other : oneOfEveryKind("zira")) {
        objects.emplace_back(other.id() + 100, "zira", other.kind(), other.origin(), other.frame, other.velocity, 60, 0);
    }
    host.sync(objects, "vav", 2, owner);
    QApplication::processEvents();
    for (auto _ : state) host.sync(objects, "vav", 2, owner);
    host.dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_UnchangedSyncOfTwentyEightProps);

// One drawing of a prop's panel at 96 × 64 with its stand-in, for each kind in turn.
void BM_StandInDrawing(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    GlimmetWorldObjectView view(noSprite);
    view.resize(96, 64);
    QImage image(96, 64, QImage::Format_ARGB32_Premultiplied);
    std::size_t i = 0;
    for (auto _ : state) {
        view.setKind(GlimmetWorldObjectKinds::allCases[i]);
        image.fill(Qt::transparent);
        view.render(&image);
        i = (i + 1) % GlimmetWorldObjectKinds::allCases.size();
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_StandInDrawing);

}  // namespace

/*
 * Times three animation paths. The first builds every gaze variant of a two-eyed frame. The second
 * is the main-thread cost of the throw-pose warm-up calls against a target whose poses all answer
 * as cached. The third looks up an already-decoded frame in the asynchronous image store.
 * twoEyedFrame and CachedTarget are fixtures, and the store benchmark waits, outside timing, for
 * the first frame-ready callback before it measures.
 */
#include "Runtime/Animation/GlimmetAsyncAnimationImageStore.h"
#include "Runtime/Animation/GlimmetThrowPoseWarmup.h"
#include "Runtime/Rendering/GlimmetInteractiveEyePixelBuilder.h"

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <string>
#include <variant>
#include <vector>

using namespace glimmets;

namespace {

// A creature frame of the idle pose's size with two eyes of the wizard's socket sizes.
QImage twoEyedFrame() {
    QImage image(256, 256, QImage::Format_RGBA8888_Premultiplied);
    image.fill(QColor(90, 60, 140));
    for (const GlimmetInteractiveEyeSocket& socket : {GlimmetInteractiveEyeSocket{178, 62, 194, 72},
                                                      GlimmetInteractiveEyeSocket{200, 61, 214, 72}}) {
        // Socket rows are counted from the bottom, so each row is flipped with 255 - y to paint
        // into the top-down QImage; for example, y0 = 62 lands on image row 193.
        for (int y = socket.y0; y <= socket.y1; ++y)
            for (int x = socket.x0; x <= socket.x1; ++x) image.setPixelColor(x, 255 - y, QColor(245, 245, 245));
        // The pupil is a 5 × 5 dark square at the socket's centre. For the first socket, midX =
        // (178 + 194) / 2 = 186 and midY = 255 - 67 = 188.
        const int midX = (socket.x0 + socket.x1) / 2, midY = 255 - (socket.y0 + socket.y1) / 2;
        for (int y = midY - 2; y <= midY + 2; ++y)
            for (int x = midX - 2; x <= midX + 2; ++x) image.setPixelColor(x, y, QColor(12, 12, 16));
    }
    return image;
}

// The one-time cost of building every gaze of a frame (done once per frame image).
void eyeVariantsOfOneFrame(benchmark::State& run) {
    const QImage frame = twoEyedFrame();
    // These are the same two sockets that twoEyedFrame painted.
    const std::vector<GlimmetInteractiveEyeSocket> sockets{{178, 62, 194, 72}, {200, 61, 214, 72}};
    for (auto _ : run) benchmark::DoNotOptimize(GlimmetInteractiveEyePixelBuilder::variants(frame, sockets, 1));
}
BENCHMARK(eyeVariantsOfOneFrame);

// Answers like a loader whose throw poses are all cached; queues nothing.
class CachedTarget final : public GlimmetThrowPoseWarmupTarget {
public:
    CachedTarget() {
        // Eight poses times eight frames give the 64 stems, named pet-idle-00 through
        // pet-sleep-07.
        for (const char* pose : {"idle", "walk", "grabbed", "flying", "landing", "airborne", "blink", "sleep"})
            for (int frame = 0; frame < 8; ++frame) stems.push_back("pet-" + std::string(pose) + "-0" + std::to_string(frame));
    }
    std::vector<std::string> preloadResourceNames(const std::string&) override { return stems; }
    bool needsDecode(const std::string&) override { return false; }
    void preloadCellsInBackground(const std::string&, int, int, bool) override {}
    void preloadInBackground(const std::vector<std::string>&, bool) override {}
    // Passing names.data() to DoNotOptimize keeps the argument's use from being optimised away.
    void preloadProgressively(const std::vector<std::string>& names) override { benchmark::DoNotOptimize(names.data()); }
    bool warmPreparedClips(const std::string&) override { return false; }
    std::vector<std::string> stems;
};

// Main-thread cost of a drag start for a species with 64 stems.
void warmForImminentThrowOf64Stems(benchmark::State& run) {
    CachedTarget target;
    for (auto _ : run) GlimmetThrowPoseWarmup::warmForImminentThrow("pet", target);
}
BENCHMARK(warmForImminentThrowOf64Stems);

void warmAfterShowOf64Stems(benchmark::State& run) {
    CachedTarget target;
    for (auto _ : run) GlimmetThrowPoseWarmup::warmProgressivelyAfterShow("pet", target);
}
BENCHMARK(warmAfterShowOf64Stems);

// The drawing path of a clip-driven view: a ready frame is a cache lookup.
void presentedReadyFrame(benchmark::State& run) {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    // A QCoreApplication is created only if none exists yet. The statics keep argc and argv alive
    // for the application, and the instance is not deleted here.
    static auto* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    auto map = std::get<GlimmetAnimationResourceMap>(GlimmetAnimationResourceMap::make({{"idle-0", "pet-idle-0"}}));
    auto ledger = GlimmetRuntimeResourceLedger::make(false);
    // The loader returns a fresh 128 × 128 image for every name, so no file is read.
    GlimmetAsyncAnimationImageStore store(
        map, 16'777'216, [](const std::string&) -> std::optional<QImage> { return QImage(128, 128, QImage::Format_RGBA8888_Premultiplied); },
        nullptr, *ledger);
    bool ready = false;
    store.setOnFrameReady([&] { ready = true; });
    store.preload({"idle-0"});
    // Events are pumped for up to 5 s until the frame-ready callback sets ready. If it never
    // fires, the timed loop still runs.
    QElapsedTimer waited;
    waited.start();
    while (!ready && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (auto _ : run) benchmark::DoNotOptimize(store.presentedFrame("idle-0"));
}
BENCHMARK(presentedReadyFrame);

}  // namespace

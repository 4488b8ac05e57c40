// Marmalade's frame path while she walks: the presenter advancing her walk clip and her renderer drawing
// the current frame, decoded and cached, into a 104 × 80 panel (facing left, so mirrored). Goal: under
// 20 µs a frame, without allocating (the "allocs/iter" counter shows it).

#include "Characters/PetsMarmalade/PetAnimationClips.h"
#include "Characters/PetsMarmalade/PetRenderers.h"
#include "BenchmarkApplication.h"
#include "FramePathAllocations.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace glimmets;

namespace {

using benchmarks::runCountingAllocations;

// Decodes at once on the calling thread; the frames still arrive through the event loop.
struct InlineDecodeQueue final : GlimmetAnimationDecodeQueue {
    void submit(std::function<void()> work) override { work(); }
};

// A frame the size of its family's canvas, painted in its lower part as the art is.
std::optional<QImage> canvasFrame(const std::string& key) {
    const DesktopSize canvas = *PixelArtPetAnimatedRenderer::canvas(key);
    QImage image(static_cast<int>(canvas.width), static_cast<int>(canvas.height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = image.height() / 4; y < image.height(); ++y) {
        for (int x = image.width() / 8; x < image.width() * 7 / 8; ++x) image.setPixel(x, y, 0xffe07a2cu);
    }
    return image;
}

void BM_MarmaladeWalkingAdvanceAndDraw(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    PixelArtPetAnimatedRenderer::Options options;
    options.decode = &canvasFrame;
    options.queue = std::make_shared<InlineDecodeQueue>();
    options.staticRenderer = std::make_unique<PixelArtPetRenderer>([](const std::string&) { return PixelArtImageRef(); },
                                                                   [](const std::string&) { return PixelArtImageRef(); });
    PixelArtPetAnimatedRenderer renderer(std::move(options));
    for (int i = 0; i < 100 && renderer.store().isDecoding(PetAnimationClips::walkFrameIDs().back()); ++i) {
        QCoreApplication::processEvents();
    }
    for (const auto& frame : PetAnimationClips::walkFrameIDs()) {
        if (!renderer.store().cache().peek(frame)) state.SkipWithError("the walk frames did not decode");
    }
    PetAnimationPresenter presenter;
    presenter.apply(PetState::walking, false, false);
    QImage panel(104, 80, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&panel);
    const QRectF bounds(0, 0, 104, 80);
    runCountingAllocations(state, [&] {
        benchmark::DoNotOptimize(presenter.advance(1.0 / 60));
        renderer.draw(painter, presenter.presentation(), PetState::walking, -1, bounds);
    });
}
BENCHMARK(BM_MarmaladeWalkingAdvanceAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

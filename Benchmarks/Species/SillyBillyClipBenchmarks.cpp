// The goats' prepared clips: the per-frame lookup that a goat view makes on every display-clock
// frame (a hit must take well under 0.3 µs and must not allocate; the "allocs/iter" counter shows
// it), and one walk clip's preparation as a background lane runs it.

#include "Characters/SillyBillies/SillyBillyPreparedClips.h"

#include "AllocationCounting.h"

#include <QCoreApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

using namespace glimmets;
using Kind = SillyBillyClipPreparation::Kind;

namespace {

// Preparations run on the calling thread; without an application their results go in at once, with one
// (another benchmark of the program made it) they wait for the posted events.
class InlineLanes final : public PixelArtDecodeLanes {
public:
    void submit(Lane, std::function<void()> work) override { work(); }
};

QImage withBodies(int columns, int rows, int cellWidth, int cellHeight) {
    QImage sheet(columns * cellWidth, rows * cellHeight, QImage::Format_RGBA8888_Premultiplied);
    sheet.fill(Qt::transparent);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            for (int y = cellHeight / 4; y < cellHeight; ++y) {
                for (int x = cellWidth / 4; x < cellWidth * 3 / 4; ++x) {
                    sheet.setPixelColor(column * cellWidth + x, row * cellHeight + y, QColor(120, 90, 60));
                }
            }
        }
    }
    return sheet;
}

std::optional<QImage> benchArt(const std::string& stem) {
    if (stem == "sb-nibbles-walk") return withBodies(8, 1, 64, 80);
    if (stem == "sb-nibbles-faint") return withBodies(4, 2, 64, 80);
    if (stem == "sb-nibbles-idle") return withBodies(1, 1, 96, 72);
    return std::nullopt;
}

SillyBillyPreparedClips& warmClips() {
    static SillyBillyPreparedClips* clips = [] {
        SillyBillyPreparedClips::Options options;
        options.decode = &benchArt;
        options.hasResource = [](const std::string& stem) { return benchArt(stem).has_value(); };
        options.lanes = std::make_shared<InlineLanes>();
        options.memoryPressureReport.reset();
        auto* made = new SillyBillyPreparedClips(std::move(options));
        made->warmClips("sb-nibbles");
        if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents();
        return made;
    }();
    return *clips;
}

void BM_PreparedFrameHit(benchmark::State& state) {
    auto& clips = warmClips();
    if (!clips.frame("sb-nibbles", Kind::faint, 0)) state.SkipWithError("not prepared");
    int index = 0;
    const std::size_t before = allocationCount.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(clips.frame("sb-nibbles", Kind::faint, index));
        index = (index + 1) % 8;
    }
    const std::size_t allocations = allocationCount.load() - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PreparedFrameHit);

void BM_PrepareWalkClip(benchmark::State& state) {
    const auto config = *SillyBillyClipPreparation::config("sb-nibbles", Kind::walk);
    for (auto _ : state) {
        auto frames = SillyBillyClipPreparation::prepare(config, &benchArt);
        if (!frames || frames->size() != 8) state.SkipWithError("walk clip not prepared");
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_PrepareWalkClip)->Unit(benchmark::kMillisecond);

}  // namespace

// Bytewing's size query: the host asks its view's design size on every presentation change (a walk
// frame, an action frame), and the answer measures the bodies of the pose's frames. Those bodies and
// the walk's shared layout are measured once and kept by the pixel-art store, so an unchanged query
// only looks them up. Goal: under 2 µs, with no frame loaded or measured again ("loads/iter" counts the
// frames the store had to make, which must stay 0 once warm).

#include "Characters/TinyKaiju/BytewingView.h"
#include "AllocationCounting.h"
#include "BenchmarkApplication.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <map>
#include <string>

using namespace glimmets;

namespace {

// Bytewing's frames as the store keeps them once decoded: a 104 x 40 canvas, the body 36 rows high
// and centred, and the fire breath's flames reaching far to the right. `loads` counts frames made.
struct DecodedFrames {
    std::map<std::string, PixelArtImageRef> frames;
    int loads = 0;

    PixelArtImageRef image(const std::string& stem) {
        if (auto found = frames.find(stem); found != frames.end()) return found->second;
        QImage bitmap(104, 40, QImage::Format_ARGB32);
        bitmap.fill(Qt::transparent);
        QPainter painter(&bitmap);
        painter.fillRect(33, 4, 38, 36, QColor(216, 88, 42));
        if (stem.starts_with("bytewing-fire-breath")) painter.fillRect(70, 14, 32, 8, QColor(255, 164, 42));
        painter.end();
        ++loads;
        return frames.emplace(stem, PixelArtImage::make(bitmap)).first->second;
    }
};

DecodedFrames& decoded() {
    static DecodedFrames frames;
    return frames;
}

TinyKaijuArt& art() {
    static TinyKaijuArt art([](const std::string& stem) { return decoded().image(stem); },
                            [](const std::string& stem) { return decoded().image(stem); },
                            [](const std::string&) { return true; });
    return art;
}

void designSizeQuery(benchmark::State& state, TinyKaijuState pose, BytewingAction action) {
    benchmarks::benchmarkApplication();
    // The first query measures; every later one must find what it needs kept.
    const DesktopSize first = PixelArtBytewingRenderer::designSize(pose, action, art());
    const int loads = decoded().loads;
    for (auto _ : state) {
        const DesktopSize size = PixelArtBytewingRenderer::designSize(pose, action, art());
        benchmark::DoNotOptimize(size);
        if (size != first) state.SkipWithError("the same query answered differently");
    }
    state.counters["loads/iter"] = benchmark::Counter(static_cast<double>(decoded().loads - loads),
                                                      benchmark::Counter::kAvgIterations);
    state.counters["width"] = first.width;
}

void BM_BytewingDesignSizeFireBreath(benchmark::State& state) {
    designSizeQuery(state, TinyKaijuState::action, BytewingAction::fireBreath);
}
BENCHMARK(BM_BytewingDesignSizeFireBreath);

void BM_BytewingDesignSizeWalking(benchmark::State& state) {
    designSizeQuery(state, TinyKaijuState::walking, BytewingAction::wingStretch);
}
BENCHMARK(BM_BytewingDesignSizeWalking);

void BM_BytewingDesignSizeIdle(benchmark::State& state) {
    designSizeQuery(state, TinyKaijuState::idle, BytewingAction::wingStretch);
}
BENCHMARK(BM_BytewingDesignSizeIdle);

}  // namespace
